#include "quolmes/toolkit/kernel/HostAccessible_p.h"

#include "quolmes/toolkit/kernel/ControlHost.h"

#include <QWidget>

namespace quolmes {

HostAccessible::HostAccessible(QWidget& host)
    : QAccessibleWidget(&host)
{
}

HostAccessible::~HostAccessible() = default;

QAccessibleInterface* HostAccessible::Control() const
{
    const quolmes::ControlHost* host = quolmes::ControlHost::Of(object());
    return host != nullptr ? QAccessible::queryAccessibleInterface(&host->Widget()) : nullptr;
}

QAccessible::Role HostAccessible::role() const
{
    const QAccessibleInterface* control = Control();
    return control != nullptr ? control->role() : QAccessible::NoRole;
}

QAccessible::State HostAccessible::state() const
{
    const QAccessibleInterface* control = Control();
    QAccessible::State state = control != nullptr ? control->state() : QAccessibleWidget::state();
    // A form leaves a decoration out of the tree; a host cannot, as Qt lists every widget, so it
    // tells the reader that there is nothing to see, which screen readers pass over in the same way.
    if (role() == QAccessible::NoRole)
        state.invisible = true;
    return state;
}

QString HostAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name && !widget()->accessibleName().isEmpty())
        return widget()->accessibleName();
    if (type == QAccessible::Description && !widget()->accessibleDescription().isEmpty())
        return widget()->accessibleDescription();
    const QAccessibleInterface* control = Control();
    return control != nullptr ? control->text(type) : QString();
}

int HostAccessible::childCount() const
{
    const QAccessibleInterface* control = Control();
    return control != nullptr ? control->childCount() : 0;
}

QAccessibleInterface* HostAccessible::child(int index) const
{
    const QAccessibleInterface* control = Control();
    return control != nullptr ? control->child(index) : nullptr;
}

int HostAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QAccessibleInterface* control = Control();
    return control != nullptr ? control->indexOfChild(child) : -1;
}

QAccessibleInterface* HostAccessible::childAt(int x, int y) const
{
    const QAccessibleInterface* control = Control();
    return control != nullptr ? control->childAt(x, y) : nullptr;
}

void* HostAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The actions go through this interface, which hands them on; the other interfaces are the
    // control's own.
    if (type == QAccessible::ActionInterface)
        return QAccessibleWidget::interface_cast(type);
    QAccessibleInterface* control = Control();
    return control != nullptr ? control->interface_cast(type) : nullptr;
}

QStringList HostAccessible::actionNames() const
{
    QAccessibleInterface* control = Control();
    QAccessibleActionInterface* actions = control != nullptr ? control->actionInterface() : nullptr;
    return actions != nullptr ? actions->actionNames() : QStringList();
}

void HostAccessible::doAction(const QString& actionName)
{
    QAccessibleInterface* control = Control();
    if (QAccessibleActionInterface* actions = control != nullptr ? control->actionInterface() : nullptr)
        actions->doAction(actionName);
}

} // namespace quolmes
