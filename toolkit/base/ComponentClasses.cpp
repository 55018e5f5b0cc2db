#include "quolmes/toolkit/base/ComponentClasses.h"

#include <QObject>

#include <map>
#include <utility>

namespace quolmes {

namespace {

std::map<QByteArray, ComponentClasses::Factory>& Factories()
{
    static std::map<QByteArray, ComponentClasses::Factory> factories;
    return factories;
}

} // namespace

void ComponentClasses::Register(const QByteArray& className, Factory factory)
{
    Factories()[className] = std::move(factory);
}

bool ComponentClasses::IsRegistered(const QByteArray& className)
{
    return Factories().contains(className);
}

QObject* ComponentClasses::Create(const QByteArray& className, QObject* owner, QObject* parent)
{
    const auto found = Factories().find(className);
    if (found == Factories().end())
        return nullptr;
    return found->second(owner, parent);
}

} // namespace quolmes
