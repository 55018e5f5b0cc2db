#include "quolmes/toolkit/kernel/ControlWidget_p.h"

#include "quolmes/toolkit/kernel/ErrorGuard.h"
#include "quolmes/toolkit/kernel/TControl.h"

#include <QMouseEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QShortcutEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace quolmes {

namespace {

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return TControl::mbLeft;
    case Qt::RightButton:
        return TControl::mbRight;
    case Qt::MiddleButton:
        return TControl::mbMiddle;
    default:
        return std::nullopt;
    }
}

// The keys and the buttons held while the event happened; on a release the released button is no
// longer held.
TShiftState ShiftOf(const QMouseEvent& event)
{
    TShiftState shift;
    shift.setFlag(TControl::ssShift, event.modifiers().testFlag(Qt::ShiftModifier));
    shift.setFlag(TControl::ssAlt, event.modifiers().testFlag(Qt::AltModifier));
    shift.setFlag(TControl::ssCtrl, event.modifiers().testFlag(Qt::ControlModifier));
    shift.setFlag(TControl::ssLeft, event.buttons().testFlag(Qt::LeftButton));
    shift.setFlag(TControl::ssRight, event.buttons().testFlag(Qt::RightButton));
    shift.setFlag(TControl::ssMiddle, event.buttons().testFlag(Qt::MiddleButton));
    return shift;
}

bool IsPointerEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// Pointer coordinates are signed 16-bit values, relative to the control's corner.
int Coordinate(double value)
{
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    return static_cast<int>(std::clamp(std::floor(value), lowest, highest));
}

} // namespace

ControlWidget::ControlWidget(TControl& control)
    : control_(control)
{
    // Moves reach the control while no button is held, too.
    setMouseTracking(true);
}

ControlWidget::~ControlWidget() = default;

bool ControlWidget::event(QEvent* event)
{
    // The access keys a control grabbed on its widget.
    if (event->type() == QEvent::Shortcut) {
        Guard([this] { control_.AccessKey(); });
        return true;
    }
    if (!PointerHandled || !IsPointerEvent(event->type()))
        return QWidget::event(event);
    // A handler may destroy the control, and this widget with it.
    const QPointer<ControlWidget> alive(this);
    const bool handled = QWidget::event(event);
    if (alive != nullptr && PointerHandled)
        PointerHandled();
    return handled;
}

void ControlWidget::paintEvent(QPaintEvent*)
{
    control_.PaintWidget();
}

void ControlWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    control_.WidgetResized(event->size().width(), event->size().height());
}

void ControlWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    control_.WidgetMoved(event->pos().x(), event->pos().y());
}

// Qt grabs the pointer for the widget that accepted a press and sends it the moves and the release,
// wherever the pointer goes, until the last button is released: that is the control's capture. An
// event the control does not take goes on to the parent's widget.
void ControlWidget::mousePressEvent(QMouseEvent* event)
{
    const std::optional<TMouseButton> button = ButtonOf(event->button());
    if (!button || !control_.TakesPointer()) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPointF at = event->position();
    const TShiftState shift = ShiftOf(*event);
    // The handlers are the program's code; an error must not unwind through Qt's frames.
    Guard([&] { control_.HandlePress(*button, shift, Coordinate(at.x()), Coordinate(at.y())); });
}

void ControlWidget::mouseMoveEvent(QMouseEvent* event)
{
    // With no button held the capture is over, even if its release went elsewhere.
    if (event->buttons() == Qt::NoButton)
        control_.capturedButtons_ = 0;
    if (!control_.TakesPointer()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const QPointF at = event->position();
    const TShiftState shift = ShiftOf(*event);
    Guard([&] { control_.HandleMove(shift, Coordinate(at.x()), Coordinate(at.y())); });
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const std::optional<TMouseButton> button = ButtonOf(event->button());
    if (!button || !control_.TakesPointer()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const QPointF at = event->position();
    const TShiftState shift = ShiftOf(*event);
    Guard([&] { control_.HandleRelease(*button, shift, Coordinate(at.x()), Coordinate(at.y())); });
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const std::optional<TMouseButton> button = ButtonOf(event->button());
    if (!button || !control_.TakesPointer()) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    const QPointF at = event->position();
    const TShiftState shift = ShiftOf(*event);
    Guard([&] { control_.HandleDoubleClick(*button, shift, Coordinate(at.x()), Coordinate(at.y())); });
}

} // namespace quolmes
