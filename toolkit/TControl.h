#pragma once

#include "TCanvas.h"

#include <QObject>

#include <cstdint>
#include <exception>
#include <memory>

class ControlWidget;
class Surface;
class TWinControl;

// The base of every control: a rectangle on its parent, with a canvas that its Paint draws on.
// The owner (the QObject parent) frees the control; the parent, a TWinControl, shows it.
class TControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)

    explicit TControl(QObject* owner);
    ~TControl() override;

    // Positions are signed 16-bit values and sizes run from 0 to 32767; larger values are clamped.
    std::int16_t Left() const { return left_; }
    std::int16_t Top() const { return top_; }
    std::int16_t Width() const { return width_; }
    std::int16_t Height() const { return height_; }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // An opaque control covers its whole rectangle, so nothing beneath it is painted first.
    bool Opaque() const { return opaque_; }

    TWinControl* Parent() const { return parent_; }
    // Places the control on a parent, or takes it off its parent with nullptr. A control cannot
    // become its own ancestor; that raises an Exception.
    void SetParent(TWinControl* parent);

    // Whether the control is on screen: visible itself, and every parent up to a shown window.
    bool Showing() const;

    // Repaints the control before returning; does nothing while it is not showing.
    virtual void Repaint();
    // Marks the control for the next paint cycle.
    virtual void Invalidate();

    // Runs Paint on the given surface, clipped to the control's rectangle, the origin at its
    // top-left corner. The paint cycle paints through here; errors reach the caller.
    void PaintTo(Surface& surface);

    // The widget underneath, for the toolkit's own window handling.
    ControlWidget* Widget() const { return widget_.get(); }

protected:
    // Draws the control on Canvas(). The default draws nothing.
    virtual void Paint();
    TCanvas& Canvas() { return canvas_; }

    void SetOpaque(bool opaque);
    // A top-level control is shown as a window of its own when it is visible and has no parent.
    void SetTopLevel(bool topLevel);

    // Called after the bounds changed, whoever changed them.
    virtual void BoundsChanged();

    // Receives an error that escaped Paint during the paint cycle, where Qt must not see it. The
    // default logs it; it must not throw.
    virtual void PaintFailed(std::exception_ptr error);

private:
    friend class ControlWidget;

    void PaintWidget();
    void WidgetResized(int width, int height);
    void UpdateWidgetVisibility();
    void RealignParent();

    std::int16_t left_ = 0;
    std::int16_t top_ = 0;
    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    bool opaque_ = false;
    bool topLevel_ = false;
    TWinControl* parent_ = nullptr;
    TCanvas canvas_;
    std::unique_ptr<ControlWidget> widget_;
};
