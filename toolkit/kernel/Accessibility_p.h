#pragma once

class QAccessibleEvent;
class TControl;

namespace quolmes {

// The toolkit's side of Qt's accessibility: every control's widget gets an interface that answers
// with the control's role, name and description and lists the control's children in the order
// they were placed (decoration left out), and the application lists only the windows that are
// shown. Screen readers reach all of it through Qt's bridge to the desktop.

// Installs the interfaces with Qt; does nothing after the first call.
void InstallAccessibility();

// Announces what changed of a control's accessible answers since they were last announced: a
// new description fires DescriptionChanged, a new name NameChanged, and for a label TextUpdated
// too; a new name that is not empty, of a shown control that announces its changes, shows the
// control's notification (ObjectShow) with that name. Does nothing while no screen reader has asked
// for the control.
void AccessibleAnswersChanged(TControl& control);

// Announces a new role of a control. Qt's bridge tells screen readers of no change of role, and
// they keep the role they read, so the control's interface leaves the tree (ObjectDestroyed) and a
// new one, with a new id, takes its place (ObjectCreated), whose role they read afresh. Does
// nothing while no screen reader has asked for the control.
void AccessibleRoleChanged(TControl& control);

// Announces that a window joined the application's children as it was shown, or left them as it
// was hidden.
void AccessibleWindowShown(TControl& window, bool shown);

// Where the announcements go: to Qt, which hands them to the desktop's bridge while a screen reader
// listens. Platforms without a bridge, the offscreen one among them, drop them there, so a test
// puts its own recorder in Qt's place; the previous one is returned.
using AccessibleAnnouncer = void (*)(QAccessibleEvent* event);
AccessibleAnnouncer SetAccessibleAnnouncer(AccessibleAnnouncer announcer);

// Cuts the control's interface loose as the control is destroyed, so that nothing asks the
// control any more.
void ForgetAccessible(TControl& control);

} // namespace quolmes
