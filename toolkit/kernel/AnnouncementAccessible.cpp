#include "quolmes/toolkit/kernel/AnnouncementAccessible_p.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QRect>

namespace quolmes {

AnnouncementAccessible::AnnouncementAccessible(QWidget& source)
    : source_(&source)
{
}

QAccessibleInterface* AnnouncementAccessible::Source() const
{
    return source_ != nullptr ? QAccessible::queryAccessibleInterface(source_) : nullptr;
}

bool AnnouncementAccessible::isValid() const
{
    return source_ != nullptr;
}

QObject* AnnouncementAccessible::object() const
{
    return nullptr;
}

QWindow* AnnouncementAccessible::window() const
{
    QAccessibleInterface* source = Source();
    return source != nullptr ? source->window() : nullptr;
}

QAccessibleInterface* AnnouncementAccessible::parent() const
{
    return source_ != nullptr ? QAccessible::queryAccessibleInterface(QCoreApplication::instance()) : nullptr;
}

QAccessibleInterface* AnnouncementAccessible::child(int) const
{
    return nullptr;
}

int AnnouncementAccessible::childCount() const
{
    return 0;
}

int AnnouncementAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QAccessibleInterface* AnnouncementAccessible::childAt(int, int) const
{
    return nullptr;
}

QString AnnouncementAccessible::text(QAccessible::Text type) const
{
    return type == QAccessible::Name && source_ != nullptr ? text_ : QString();
}

void AnnouncementAccessible::setText(QAccessible::Text, const QString&)
{
}

QRect AnnouncementAccessible::rect() const
{
    QAccessibleInterface* source = Source();
    return source != nullptr ? source->rect() : QRect();
}

QAccessible::Role AnnouncementAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State AnnouncementAccessible::state() const
{
    QAccessible::State state;
    state.invisible = source_ == nullptr;
    return state;
}

} // namespace quolmes
