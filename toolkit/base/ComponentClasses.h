#pragma once

#include <QByteArray>

#include <functional>

class QObject;

namespace quolmes {

// The classes a stored layout may name, each with the factory that makes a component of it.
// A factory constructs the component with its defaults; the owner frees it, the parent is the
// object the layout nests it in (the reader inserts it there afterwards).
class ComponentClasses {
public:
    using Factory = std::function<QObject*(QObject* owner, QObject* parent)>;

    // Makes className known to layouts; a second registration of the same name replaces the first.
    static void Register(const QByteArray& className, Factory factory);

    // Registers T, constructed as T(owner) so that the owner frees it even when loading fails.
    template <typename T>
    static void Register(const QByteArray& className)
    {
        Register(className, [](QObject* owner, QObject*) -> QObject* { return new T(owner); });
    }

    static bool IsRegistered(const QByteArray& className);

    // A new component of className, or nullptr when no such class is registered.
    static QObject* Create(const QByteArray& className, QObject* owner, QObject* parent);
};

} // namespace quolmes
