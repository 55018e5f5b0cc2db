#include "quolmes/toolkit/kernel/TControl.h"
#include "quolmes/toolkit/kernel/ErrorGuard.h"

#include "quolmes/toolkit/base/ByteArray_p.h"
#include "quolmes/toolkit/base/Exception.h"
#include "quolmes/toolkit/base/MulDiv.h"
#include "quolmes/toolkit/graphics/BatchingSurface_p.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/kernel/Accessibility_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/Cursors_p.h"
#include "quolmes/toolkit/kernel/DragSession_p.h"
#include "quolmes/toolkit/kernel/TWinControl.h"
#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QPainter>

#include <algorithm>
#include <limits>
#include <utility>

using namespace quolmes;

namespace {

std::uint64_t createdControls = 0;

std::int16_t ToPosition(int value)
{
    constexpr int lowest = std::numeric_limits<std::int16_t>::min();
    constexpr int highest = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(value, lowest, highest));
}

std::int16_t ToSize(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, 0, int{std::numeric_limits<std::int16_t>::max()}));
}

// Binds a canvas to a surface for the length of one paint, errors included.
class CanvasBinding {
public:
    CanvasBinding(TCanvas& canvas, Surface& surface)
        : canvas_(canvas)
        , previous_(canvas.GetSurface())
    {
        canvas_.SetSurface(&surface);
    }
    ~CanvasBinding() { canvas_.SetSurface(previous_); }
    CanvasBinding(const CanvasBinding&) = delete;
    CanvasBinding& operator=(const CanvasBinding&) = delete;

private:
    TCanvas& canvas_;
    Surface* previous_;
};

// Where the pointer was at the last event the controls received, in the screen's coordinates.
QPoint lastPointer;

// Keeps the surface's state for as long as it lives, errors included.
class SurfaceState {
public:
    explicit SurfaceState(Surface& surface)
        : surface_(surface)
    {
        surface_.SaveState();
    }
    ~SurfaceState() { surface_.RestoreState(); }
    SurfaceState(const SurfaceState&) = delete;
    SurfaceState& operator=(const SurfaceState&) = delete;

private:
    Surface& surface_;
};

} // namespace

TControl::TControl(QObject* owner)
    : QObject(owner)
    , widget_(std::make_unique<ControlWidget>(*this))
    , creationNumber_(++createdControls)
{
    // Qt asks for a widget's accessibility interface once and keeps it, so ours must be in place
    // before the first widget is asked for.
    InstallAccessibility();
    widget_->setGeometry(0, 0, 0, 0);
    font_.OnChange = [this] { FontAttributesChanged(); };
}

TControl::~TControl()
{
    DragSession::Forget(*this);
    ForgetAccessible(*this);
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
}

void TControl::SetLeft(int left)
{
    SetBounds(left, top_, width_, height_);
}

void TControl::SetTop(int top)
{
    SetBounds(left_, top, width_, height_);
}

void TControl::SetWidth(int width)
{
    SetBounds(left_, top_, width, height_);
}

void TControl::SetHeight(int height)
{
    SetBounds(left_, top_, width_, height);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    const std::int16_t newLeft = ToPosition(left);
    const std::int16_t newTop = ToPosition(top);
    const std::int16_t newWidth = ToSize(width);
    const std::int16_t newHeight = ToSize(height);
    if (newLeft == left_ && newTop == top_ && newWidth == width_ && newHeight == height_)
        return;
    left_ = newLeft;
    top_ = newTop;
    width_ = newWidth;
    height_ = newHeight;
    widget_->setGeometry(left_, top_, width_, height_);
    RealignParent();
    BoundsChanged();
}

void TControl::ScaleBy(int multiplier, int divisor)
{
    const auto scaled = [=](int value) {
        return MulDiv(static_cast<std::int16_t>(value), static_cast<std::int16_t>(multiplier),
            static_cast<std::int16_t>(divisor));
    };
    SetBounds(scaled(left_), scaled(top_), scaled(width_), scaled(height_));
    // The height of a font is rounded toward zero: text whose width grows faster than its box,
    // rounded up (11 pixels to 17 at 1.5 times), breaks into more lines than the box holds.
    if (!parentFont_)
        font_.SetHeight(font_.Height() * multiplier / divisor);
}

void TControl::SetAlign(TAlign align)
{
    if (align > alClient || align == align_)
        return;
    align_ = align;
    if (parent_ != nullptr)
        parent_->AlignControls();
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    UpdateWidgetVisibility();
    RealignParent();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    EnabledChanged();
}

void TControl::EnabledChanged()
{
    Invalidate();
}

void TControl::SetCursor(TCursor cursor)
{
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    if (const std::optional<QCursor> shape = CursorShape(cursor))
        widget_->setCursor(*shape);
    else
        widget_->unsetCursor();
}

void TControl::SetHint(std::string_view hint)
{
    hint_ = ShortString(hint).str();
    ApplyHint();
}

QByteArray TControl::HintBytes() const
{
    return QByteArray(hint_.data(), static_cast<qsizetype>(hint_.size()));
}

void TControl::SetHintBytes(const QByteArray& hint)
{
    SetHint(std::string_view(hint.constData(), static_cast<std::size_t>(hint.size())));
}

void TControl::SetShowHint(bool showHint)
{
    parentShowHint_ = false;
    if (showHint == showHint_)
        return;
    showHint_ = showHint;
    ApplyHint();
    if (const auto* container = qobject_cast<const TWinControl*>(this)) {
        for (int i = 0; i < container->ControlCount(); ++i)
            container->Controls(i)->TakeParentShowHint();
    }
}

void TControl::SetParentShowHint(bool parentShowHint)
{
    if (parentShowHint == parentShowHint_)
        return;
    parentShowHint_ = parentShowHint;
    TakeParentShowHint();
}

void TControl::TakeParentShowHint()
{
    if (!parentShowHint_ || parent_ == nullptr)
        return;
    SetShowHint(parent_->showHint_);
    parentShowHint_ = true;
}

void TControl::ApplyHint()
{
    widget_->setToolTip(showHint_ && !hint_.empty() ? DecodeProgramText(hint_) : QString());
}

void TControl::SetDragMode(TDragMode mode)
{
    if (mode <= dmAutomatic)
        dragMode_ = mode;
}

void TControl::SetPopupMenu(TCustomPopupMenu* menu)
{
    popupMenu_ = menu;
}

bool TControl::Dragging() const
{
    return DragSession::Source() == this;
}

void TControl::BeginDrag(bool immediate)
{
    DragSession::Begin(*this, lastPointer, immediate);
}

void TControl::EndDrag(bool drop)
{
    DragSession::End(*this, drop, lastPointer);
}

void TControl::DragOver(TControl* source, int x, int y, TDragState state, bool& accept)
{
    accept = false;
    emit OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TControl* source, int x, int y)
{
    emit OnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TControl* target, int x, int y)
{
    emit OnEndDrag(this, target, x, y);
}

void TControl::DblClick()
{
    emit OnDblClick(this);
}

void TControl::SetOpaque(bool opaque)
{
    opaque_ = opaque;
    widget_->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TControl::SetTopLevel(bool topLevel)
{
    topLevel_ = topLevel;
    UpdateWidgetVisibility();
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    for (const TControl* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == this)
            throw Exception("A control cannot have itself or a child of its own as its parent");
    }
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    parent_ = parent;
    widget_->setParent(parent != nullptr ? parent->Widget() : nullptr);
    widget_->setGeometry(left_, top_, width_, height_);
    if (parent_ != nullptr)
        parent_->InsertControl(this);
    UpdateWidgetVisibility();
    if (parentColor_)
        TakeParentColor();
    if (parentFont_)
        TakeParentFont();
    TakeParentShowHint();
}

void TControl::SetCaption(std::string_view caption)
{
    if (caption == text_)
        return;
    text_ = caption;
    TextChanged();
    AccessibleChanged();
}

QByteArray TControl::CaptionBytes() const
{
    return ToByteArray(Caption());
}

void TControl::SetCaptionBytes(const QByteArray& caption)
{
    SetCaption(ByteView(caption));
}

void TControl::SetFont(const TFont* font)
{
    if (font != nullptr)
        font_.Assign(*font);
}

void TControl::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    parentColor_ = false;
    ColorChanged();
    NotifyChildren();
}

void TControl::SetParentColor(bool parentColor)
{
    if (parentColor == parentColor_)
        return;
    parentColor_ = parentColor;
    if (parentColor_)
        TakeParentColor();
}

void TControl::SetParentFont(bool parentFont)
{
    if (parentFont == parentFont_)
        return;
    parentFont_ = parentFont;
    if (parentFont_)
        TakeParentFont();
}

void TControl::TakeParentColor()
{
    if (parent_ == nullptr || parent_->color_ == color_)
        return;
    color_ = parent_->color_;
    ColorChanged();
    NotifyChildren();
}

void TControl::TakeParentFont()
{
    if (parent_ == nullptr)
        return;
    // The font changes on the parent's behalf, so the control keeps following it.
    takingParentFont_ = true;
    font_.Assign(parent_->font_);
    takingParentFont_ = false;
}

void TControl::FontAttributesChanged()
{
    if (!takingParentFont_)
        parentFont_ = false;
    FontChanged();
    NotifyChildren();
}

void TControl::NotifyChildren()
{
    const auto* container = qobject_cast<const TWinControl*>(this);
    if (container == nullptr)
        return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (child->parentColor_)
            child->TakeParentColor();
        if (child->parentFont_)
            child->TakeParentFont();
    }
}

void TControl::TextChanged()
{
}

void TControl::AccessKey()
{
}

TControl::TAccessibleRole TControl::AccessibleRole() const
{
    return arNone;
}

QString TControl::AccessibleName() const
{
    return {};
}

QString TControl::AccessibleDescription() const
{
    return {};
}

bool TControl::AnnouncesChanges() const
{
    return false;
}

void TControl::AccessibleChanged()
{
    AccessibleAnswersChanged(*this);
}

void TControl::AccessibleRoleChanged()
{
    ::AccessibleRoleChanged(*this);
}

void TControl::FontChanged()
{
    Invalidate();
}

void TControl::ColorChanged()
{
    Invalidate();
}

void TControl::Click()
{
    emit OnClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    emit OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    emit OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    emit OnMouseUp(this, button, shift, x, y);
}

void TControl::HandlePress(TMouseButton button, TShiftState shift, int x, int y)
{
    lastPointer = widget_->mapToGlobal(QPoint(x, y));
    capturedButtons_ |= 1u << button;
    if (button == mbLeft && dragMode_ == dmAutomatic) {
        BeginDrag(false);
        return;
    }
    if (button == mbLeft)
        clickPending_ = true;
    MouseDown(button, shift, x, y);
}

void TControl::HandleDoubleClick(TMouseButton button, TShiftState shift, int x, int y)
{
    lastPointer = widget_->mapToGlobal(QPoint(x, y));
    capturedButtons_ |= 1u << button;
    if (button == mbLeft && dragMode_ == dmAutomatic) {
        BeginDrag(false);
        return;
    }
    // The release that follows raises no second click.
    if (button == mbLeft)
        DblClick();
    MouseDown(button, shift | ssDouble, x, y);
}

void TControl::HandleMove(TShiftState shift, int x, int y)
{
    lastPointer = widget_->mapToGlobal(QPoint(x, y));
    if (Dragging()) {
        DragSession::Follow(lastPointer);
        return;
    }
    MouseMove(shift, x, y);
}

void TControl::HandleRelease(TMouseButton button, TShiftState shift, int x, int y)
{
    lastPointer = widget_->mapToGlobal(QPoint(x, y));
    capturedButtons_ &= ~(1u << button);
    if (Dragging()) {
        clickPending_ = false;
        EndDrag(true);
        return;
    }
    if (button == mbLeft && clickPending_) {
        clickPending_ = false;
        if (x >= 0 && x < width_ && y >= 0 && y < height_)
            Click();
    }
    MouseUp(button, shift, x, y);
    if (button == mbRight && popupMenu_ != nullptr)
        popupMenu_->Popup(lastPointer.x(), lastPointer.y());
}

bool TControl::Showing() const
{
    return widget_->isVisible();
}

void TControl::Repaint()
{
    if (Showing())
        widget_->repaint();
}

void TControl::Invalidate()
{
    widget_->update();
}

void TControl::PaintTo(Surface& surface)
{
    // The clip narrowed here would otherwise stay on the device, and every later paint on it would
    // work through one more clip.
    const SurfaceState state(surface);
    surface.IntersectClipRect(TRect{0, 0, width_, height_});
    const CanvasBinding binding(canvas_, surface);
    Paint();
}

void TControl::Paint()
{
}

void TControl::BoundsChanged()
{
}

void TControl::PaintFailed(std::exception_ptr error)
{
    HandleExceptionLater(std::move(error));
}

bool TControl::FollowsWindowSize() const
{
    return true;
}

void TControl::PaintWidget()
{
    QPainter painter(widget_.get());
    QtSurface device(painter);
    BatchingSurface surface(device);
    try {
        PaintBeyondBounds(surface);
        PaintTo(surface);
        surface.Flush();
    } catch (...) {
        PaintFailed(std::current_exception());
    }
}

void TControl::PaintBeyondBounds(Surface& surface) const
{
    const int width = widget_->width();
    const int height = widget_->height();
    const TBrush brush{color_, bsSolid};
    if (width > width_)
        surface.FillRect(TRect{width_, 0, width, height}, brush);
    if (height > height_)
        surface.FillRect(TRect{0, height_, width_, height}, brush);
}

void TControl::WidgetResized(int width, int height)
{
    // Only a window is resized from outside; a child widget merely echoes SetBounds.
    if (!widget_->isWindow() || !FollowsWindowSize())
        return;
    const std::int16_t newWidth = ToSize(width);
    const std::int16_t newHeight = ToSize(height);
    if (newWidth == width_ && newHeight == height_)
        return;
    width_ = newWidth;
    height_ = newHeight;
    BoundsChanged();
}

void TControl::WidgetMoved(int left, int top)
{
    // Only a window is moved from outside; a child widget merely echoes SetBounds.
    if (!widget_->isWindow())
        return;
    const std::int16_t newLeft = ToPosition(left);
    const std::int16_t newTop = ToPosition(top);
    if (newLeft == left_ && newTop == top_)
        return;
    left_ = newLeft;
    top_ = newTop;
    BoundsChanged();
}

void TControl::UpdateWidgetVisibility()
{
    widget_->setVisible(visible_ && (parent_ != nullptr || topLevel_));
}

void TControl::RealignParent()
{
    if (parent_ != nullptr && align_ != alNone)
        parent_->AlignControls();
}
