#include "quolmes/toolkit/kernel/Accessibility_p.h"

#include "quolmes/toolkit/kernel/AnnouncementAccessible_p.h"
#include "quolmes/toolkit/kernel/ApplicationAccessible_p.h"
#include "quolmes/toolkit/kernel/ControlAccessible_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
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
    return nullptr;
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
        QAccessibleEvent descriptionChanged(control.Widget(), QAccessible::DescriptionChanged);
        announcer(&descriptionChanged);
    }
    const QString before = accessible->AnnouncedName();
    const QString name = control.AccessibleName();
    if (name == before)
        return;
    accessible->SetAnnouncedName(name);
    QAccessibleEvent nameChanged(control.Widget(), QAccessible::NameChanged);
    announcer(&nameChanged);
    if (accessible->textInterface() != nullptr) {
        QAccessibleTextUpdateEvent textUpdated(control.Widget(), 0, before, name);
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
