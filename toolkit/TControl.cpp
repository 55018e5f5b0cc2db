#include "TControl.h"

#include "ControlWidget.h"
#include "Exception.h"
#include "QtSurface.h"
#include "TWinControl.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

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

} // namespace

TControl::TControl(QObject* owner)
    : QObject(owner)
    , widget_(std::make_unique<ControlWidget>(*this))
{
    widget_->setGeometry(0, 0, 0, 0);
}

TControl::~TControl()
{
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
    widget_->setEnabled(enabled);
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
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        qWarning("Painting a %s failed: %s", metaObject()->className(), failure.what());
    } catch (...) {
        qWarning("Painting a %s failed with an unknown error", metaObject()->className());
    }
}

void TControl::PaintWidget()
{
    QPainter painter(widget_.get());
    QtSurface surface(painter);
    try {
        PaintTo(surface);
    } catch (...) {
        PaintFailed(std::current_exception());
    }
}

void TControl::WidgetResized(int width, int height)
{
    // Only a window is resized from outside; a child widget merely echoes SetBounds.
    if (!widget_->isWindow())
        return;
    const std::int16_t newWidth = ToSize(width);
    const std::int16_t newHeight = ToSize(height);
    if (newWidth == width_ && newHeight == height_)
        return;
    width_ = newWidth;
    height_ = newHeight;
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
