#include "quolmes/toolkit/kernel/ControlAccessible_p.h"
#include "quolmes/toolkit/kernel/ErrorGuard.h"

#include "quolmes/toolkit/kernel/AnnouncementAccessible_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TControl.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/kernel/TWinControl.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace quolmes {

namespace {

// Qt may delete the last interfaces as its own cache goes at exit, after the statics made later than
// it, so the table stays until the very end.
QHash<const TControl*, ControlAccessible*>& Interfaces()
{
    static auto* interfaces = new QHash<const TControl*, ControlAccessible*>;
    return *interfaces;
}

QAccessible::Role QtRole(TControl::TAccessibleRole role)
{
    switch (role) {
    case TControl::arGroup:
        return QAccessible::Client;
    case TControl::arPanel:
        return QAccessible::Pane;
    case TControl::arLabel:
        return QAccessible::StaticText;
    case TControl::arGraphic:
        return QAccessible::Graphic;
    case TControl::arButton:
        return QAccessible::Button;
    case TControl::arWindow:
        return QAccessible::Window;
    case TControl::arDialog:
        return QAccessible::Dialog;
    case TControl::arAlert:
        return QAccessible::AlertMessage;
    case TControl::arNone:
        break;
    }
    return QAccessible::NoRole;
}

} // namespace

ControlAccessible::ControlAccessible(ControlWidget& widget)
    : QAccessibleWidget(&widget)
    , control_(&widget.Control())
    , announcedName_(control_->AccessibleName())
    , announcedDescription_(control_->AccessibleDescription())
{
    Interfaces().insert(control_, this);
}

ControlAccessible::~ControlAccessible()
{
    // Qt deletes its interfaces as its cache goes at exit, in no order, so the announcement is left
    // to it here; it falls silent as the widget goes.
    if (control_ != nullptr)
        Interfaces().remove(control_);
}

ControlAccessible* ControlAccessible::Of(const TControl& control)
{
    return Interfaces().value(&control, nullptr);
}

void ControlAccessible::Detach()
{
    if (control_ == nullptr)
        return;
    Interfaces().remove(control_);
    control_ = nullptr;
    if (announcement_ != 0)
        QAccessible::deleteAccessibleInterface(std::exchange(announcement_, 0));
}

AnnouncementAccessible& ControlAccessible::Announcement()
{
    if (QAccessibleInterface* made = QAccessible::accessibleInterface(announcement_))
        return static_cast<AnnouncementAccessible&>(*made);
    auto* announcement = new AnnouncementAccessible(*widget());
    announcement_ = QAccessible::registerAccessibleInterface(announcement);
    return *announcement;
}

bool ControlAccessible::HasRole(int role) const
{
    return control_ != nullptr && control_->AccessibleRole() == role;
}

bool ControlAccessible::isValid() const
{
    return control_ != nullptr && QAccessibleWidget::isValid();
}

QAccessible::Role ControlAccessible::role() const
{
    return control_ != nullptr ? QtRole(control_->AccessibleRole()) : QAccessible::NoRole;
}

QAccessible::State ControlAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // A control that hands the focus to a widget it hosts (a button to its push button) would
    // otherwise be reported focused together with that widget.
    if (widget()->focusProxy() != nullptr) {
        state.focusable = false;
        state.focused = false;
    }
    if (const auto* form = qobject_cast<const TForm*>(control_))
        state.modal = form->Modal();
    // A windowless control keeps its widget enabled while it is disabled, so that a capture
    // outlives disabling it; the control says whether it is.
    if (control_ != nullptr && !control_->Enabled())
        state.disabled = true;
    return state;
}

QString ControlAccessible::text(QAccessible::Text type) const
{
    if (control_ == nullptr)
        return {};
    switch (type) {
    case QAccessible::Name:
        return control_->AccessibleName();
    case QAccessible::Description:
        return control_->AccessibleDescription();
    default:
        return QAccessibleWidget::text(type);
    }
}

std::vector<QAccessibleInterface*> ControlAccessible::Children() const
{
    std::vector<QAccessibleInterface*> children;
    if (control_ == nullptr)
        return children;
    if (const auto* container = qobject_cast<const TWinControl*>(control_)) {
        for (int i = 0; i < container->ControlCount(); ++i) {
            const TControl* child = container->Controls(i);
            if (child->AccessibleRole() == TControl::arNone)
                continue;
            if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child->Widget()))
                children.push_back(accessible);
        }
    }
    for (QObject* object : widget()->children()) {
        auto* hosted = qobject_cast<QWidget*>(object);
        if (hosted == nullptr || hosted->isWindow() || qobject_cast<ControlWidget*>(hosted) != nullptr)
            continue;
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(hosted))
            children.push_back(accessible);
    }
    return children;
}

int ControlAccessible::childCount() const
{
    return static_cast<int>(Children().size());
}

QAccessibleInterface* ControlAccessible::child(int index) const
{
    const std::vector<QAccessibleInterface*> children = Children();
    if (index < 0 || index >= static_cast<int>(children.size()))
        return nullptr;
    return children[static_cast<std::size_t>(index)];
}

int ControlAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<QAccessibleInterface*> children = Children();
    const auto found = std::find(children.begin(), children.end(), child);
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

QAccessibleInterface* ControlAccessible::childAt(int x, int y) const
{
    if (control_ == nullptr)
        return nullptr;
    // The topmost widget under the point decides, as it does for the pointer; of it, the child of
    // this widget that holds it, unless that child is decoration.
    QWidget* hit = widget()->childAt(widget()->mapFromGlobal(QPoint(x, y)));
    while (hit != nullptr && hit->parentWidget() != widget())
        hit = hit->parentWidget();
    if (hit == nullptr)
        return nullptr;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(hit);
    return indexOfChild(accessible) >= 0 ? accessible : nullptr;
}

void* ControlAccessible::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TextInterface:
        return HasRole(TControl::arLabel) ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    case QAccessible::ImageInterface:
        return HasRole(TControl::arGraphic) ? static_cast<QAccessibleImageInterface*>(this) : nullptr;
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QStringList ControlAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (HasRole(TControl::arButton) && control_->Enabled())
        names.prepend(pressAction());
    return names;
}

void ControlAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && HasRole(TControl::arButton) && control_->Enabled()) {
        TControl* control = control_;
        Guard([control] { control->Click(); });
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void ControlAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int ControlAccessible::selectionCount() const
{
    return 0;
}

void ControlAccessible::addSelection(int, int)
{
}

void ControlAccessible::removeSelection(int)
{
}

void ControlAccessible::setSelection(int, int, int)
{
}

int ControlAccessible::cursorPosition() const
{
    return 0;
}

void ControlAccessible::setCursorPosition(int)
{
}

QString ControlAccessible::text(int startOffset, int endOffset) const
{
    const QString name = text(QAccessible::Name);
    const int start = std::clamp(startOffset, 0, static_cast<int>(name.size()));
    const int end =
        endOffset < 0 ? static_cast<int>(name.size()) : std::clamp(endOffset, start, static_cast<int>(name.size()));
    return name.mid(start, end - start);
}

int ControlAccessible::characterCount() const
{
    return static_cast<int>(text(QAccessible::Name).size());
}

QRect ControlAccessible::characterRect(int) const
{
    return {};
}

int ControlAccessible::offsetAtPoint(const QPoint&) const
{
    return -1;
}

void ControlAccessible::scrollToSubstring(int, int)
{
}

QString ControlAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString ControlAccessible::imageDescription() const
{
    return text(QAccessible::Description);
}

QSize ControlAccessible::imageSize() const
{
    return rect().size();
}

QPoint ControlAccessible::imagePosition() const
{
    return rect().topLeft();
}

} // namespace quolmes
