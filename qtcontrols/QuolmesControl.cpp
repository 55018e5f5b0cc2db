#include "quolmes/qtcontrols/QuolmesControl.h"

#include "quolmes/toolkit/kernel/ControlHost.h"

#include <QEvent>
#include <QMetaMethod>
#include <QMetaProperty>

#include <cstdint>

namespace {

Qt::MouseButton QtButton(TMouseButton button)
{
    switch (button) {
    case TControl::mbLeft:
        return Qt::LeftButton;
    case TControl::mbRight:
        return Qt::RightButton;
    case TControl::mbMiddle:
        return Qt::MiddleButton;
    }
    return Qt::NoButton;
}

Qt::MouseButtons QtButtons(TShiftState shift)
{
    Qt::MouseButtons buttons;
    buttons.setFlag(Qt::LeftButton, shift.testFlag(TControl::ssLeft));
    buttons.setFlag(Qt::RightButton, shift.testFlag(TControl::ssRight));
    buttons.setFlag(Qt::MiddleButton, shift.testFlag(TControl::ssMiddle));
    return buttons;
}

Qt::KeyboardModifiers QtModifiers(TShiftState shift)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, shift.testFlag(TControl::ssShift));
    modifiers.setFlag(Qt::AltModifier, shift.testFlag(TControl::ssAlt));
    modifiers.setFlag(Qt::ControlModifier, shift.testFlag(TControl::ssCtrl));
    return modifiers;
}

// What a program knows a control by: the widget that shows it, when one does.
QObject* Shown(QObject* object)
{
    if (const auto* control = qobject_cast<TControl*>(object)) {
        if (const quolmes::ControlHost* host = quolmes::ControlHost::Hosting(*control))
            return &host->Host();
    }
    return object;
}

} // namespace

QuolmesControl::QuolmesControl(std::unique_ptr<TControl> control, QWidget* parent)
    : QWidget(parent)
    , defaultSize_(control->Width(), control->Height())
    , controlSize_(defaultSize_)
    , host_(std::make_unique<quolmes::ControlHost>(std::move(control), *this))
{
    host_->SetPointerHandled([this] { PropertiesChanged(); });
    // An opaque control paints every pixel, so nothing beneath the widget needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent, Control().Opaque());
    ConnectEvents();
}

QuolmesControl::~QuolmesControl()
{
    // The control may raise an event as it goes; this widget is half gone by then.
    disconnect(&Control(), nullptr, this, nullptr);
    host_.reset();
}

TControl& QuolmesControl::Control() const
{
    return host_->Control();
}

QSize QuolmesControl::sizeHint() const
{
    return defaultSize_;
}

int QuolmesControl::Tag() const
{
    return Control().Tag();
}

void QuolmesControl::setTag(int tag)
{
    Change([&] { Control().SetTag(tag); });
}

TControl::TCursor QuolmesControl::DragCursor() const
{
    return Control().DragCursor();
}

void QuolmesControl::setDragCursor(TControl::TCursor cursor)
{
    Change([&] { Control().SetDragCursor(cursor); });
}

TControl::TDragMode QuolmesControl::DragMode() const
{
    return Control().DragMode();
}

void QuolmesControl::setDragMode(TControl::TDragMode mode)
{
    Change([&] { Control().SetDragMode(mode); });
}

QColor QuolmesControl::ToQColor(TColor colour)
{
    const std::uint32_t rgb = ColorToRGB(colour);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb >> 16 & 0xFF));
}

TColor QuolmesControl::ToTColor(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return static_cast<TColor>(rgb.red() | rgb.green() << 8 | rgb.blue() << 16);
}

void QuolmesControl::PropertiesChanged()
{
    const QMetaObject* meta = metaObject();
    const int first = QWidget::staticMetaObject.propertyCount();
    // The first call, at the end of construction, learns the values without telling of them.
    const bool learning = told_.empty();
    told_.resize(static_cast<std::size_t>(meta->propertyCount() - first));
    for (int index = first; index < meta->propertyCount(); ++index) {
        const QMetaProperty property = meta->property(index);
        const QVariant value = property.read(this);
        QVariant& told = told_[static_cast<std::size_t>(index - first)];
        if (!learning && value == told)
            continue;
        told = value;
        // Nobody to tell costs no call.
        if (!learning && property.hasNotifySignal() && isSignalConnected(property.notifySignal()))
            property.notifySignal().invoke(
                this, Qt::DirectConnection, QGenericArgument(value.typeName(), value.constData()));
    }
    // A control that sized itself (a label to its text) takes the widget with it; one that the
    // widget sized follows it already.
    const QSize size(Control().Width(), Control().Height());
    if (size != controlSize_) {
        controlSize_ = size;
        resize(size);
        updateGeometry();
    }
    setAttribute(Qt::WA_OpaquePaintEvent, Control().Opaque());
}

void QuolmesControl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        Change([this] { Control().SetEnabled(isEnabled()); });
    QWidget::changeEvent(event);
}

void QuolmesControl::ConnectEvents()
{
    TControl& control = Control();
    connect(&control, &TControl::OnClick, this, [this] { emit clicked(); });
    connect(&control, &TControl::OnDblClick, this, [this] { emit doubleClicked(); });
    connect(
        &control, &TControl::OnMouseDown, this, [this](QObject*, TMouseButton button, TShiftState shift, int x, int y) {
            emit mousePressed(QtButton(button), QtModifiers(shift), QPoint(x, y));
        });
    connect(&control, &TControl::OnMouseMove, this, [this](QObject*, TShiftState shift, int x, int y) {
        emit mouseMoved(QtButtons(shift), QtModifiers(shift), QPoint(x, y));
    });
    connect(
        &control, &TControl::OnMouseUp, this, [this](QObject*, TMouseButton button, TShiftState shift, int x, int y) {
            emit mouseReleased(QtButton(button), QtModifiers(shift), QPoint(x, y));
        });
    connect(&control, &TControl::OnDragOver, this,
        [this](QObject*, QObject* source, int x, int y, TControl::TDragState state, bool& accept) {
            emit dragOver(Shown(source), QPoint(x, y), state, accept);
        });
    connect(&control, &TControl::OnDragDrop, this,
        [this](QObject*, QObject* source, int x, int y) { emit dropped(Shown(source), QPoint(x, y)); });
    connect(&control, &TControl::OnEndDrag, this,
        [this](QObject*, QObject* target, int x, int y) { emit dragEnded(Shown(target), QPoint(x, y)); });
}
