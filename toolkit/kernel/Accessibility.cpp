#include "quolmes/toolkit/kernel/Accessibility_p.h"

#include "quolmes/toolkit/kernel/AnnouncementAccessible_p.h"
#include "quolmes/toolkit/kernel/ApplicationAccessible_p.h"
#include "quolmes/toolkit/kernel/ControlAccessible_p.h"
#include "quolmes/toolkit/kernel/ControlHost.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/HostAccessible_p.h"
#include "quolmes/toolkit/kernel/TControl.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLatin1String>

#include <utility>

namespace quolmes {

namespace {

QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    if (object == nullptr)
        return nullptr;
    if (object == QCoreApplication::instance())
        return new ApplicationAccessible;
    // Qt asks once for each class up the object's chain, the object's own class first.
    if (className == QLatin1String(ControlWidget::staticMetaObject.className()))
        return new ControlAccessible(static_cast<ControlWidget&>(*object));
    if (const quolmes::ControlHost* host = quolmes::ControlHost::Of(object))
        return new HostAccessible(host->Host());
    return nullptr;
}

// The object a screen reader knows the control by: the widget that hosts it, if any.
QObject* AccessibleObject(TControl& control)
{
    if (const quolmes::ControlHost* host = quolmes::ControlHost::Hosting(control))
        return &host->Host();
    return control.Widget();
}

AccessibleAnnouncer announcer = QAccessible::updateAccessibility;

} // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    static_cast<void>(installed);
}

void AccessibleAnswersChanged(TControl& control)
{
    ControlAccessible* accessible = ControlAccessible::Of(control);
    if (accessible == nullptr)
        return;
    const QString description = control.AccessibleDescription();
    if (description != accessible->AnnouncedDescription()) {
        accessible->SetAnnouncedDescription(description);
        QAccessibleEvent descriptionChanged(AccessibleObject(control), QAccessible::DescriptionChanged);
        announcer(&descriptionChanged);
    }
    const QString before = accessible->AnnouncedName();
    const QString name = control.AccessibleName();
    if (name == before)
        return;
    accessible->SetAnnouncedName(name);
    QAccessibleEvent nameChanged(AccessibleObject(control), QAccessible::NameChanged);
    announcer(&nameChanged);
    if (accessible->textInterface() != nullptr) {
        QAccessibleTextUpdateEvent textUpdated(AccessibleObject(control), 0, before, name);
        announcer(&textUpdated);
    }
    // Screen readers present text changes only of what has the focus, or of a live region, which
    // Qt's bridge cannot mark; a notification that shows is spoken wherever the focus is.
    if (control.AnnouncesChanges() && !name.isEmpty() && control.Widget()->isVisible()) {
        AnnouncementAccessible& announcement = accessible->Announcement();
        announcement.SetText(name);
        QAccessibleEvent shown(&announcement, QAccessible::ObjectShow);
        announcer(&shown);
    }
}

void AccessibleRoleChanged(TControl& control)
{
    ControlAccessible* accessible = ControlAccessible::Of(control);
    if (accessible == nullptr)
        return;
    QAccessibleEvent destroyed(accessible, QAccessible::ObjectDestroyed);
    announcer(&destroyed);
    accessible->Detach();
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible));
    QAccessibleEvent created(control.Widget(), QAccessible::ObjectCreated);
    announcer(&created);
}

void AccessibleWindowShown(TControl& window, bool shown)
{
    // Qt itself only reports the window's state; a screen reader that keeps the application's list
    // of windows learns of the change from these.
    QAccessibleEvent event(window.Widget(), shown ? QAccessible::ObjectCreated : QAccessible::ObjectDestroyed);
    announcer(&event);
}

AccessibleAnnouncer SetAccessibleAnnouncer(AccessibleAnnouncer next)
{
    return std::exchange(announcer, next);
}

void ForgetAccessible(TControl& control)
{
    if (ControlAccessible* accessible = ControlAccessible::Of(control))
        accessible->Detach();
}

} // namespace quolmes
