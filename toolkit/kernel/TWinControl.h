#pragma once

#include "quolmes/toolkit/kernel/TControl.h"

#include <vector>

// A control that holds child controls and lays out those with an alignment: top and bottom ones
// take the full width at the edges, left and right ones the remaining height, and a client one
// what is left in the middle.
//
// Windowed children also take part in the keyboard's Tab order: each parent keeps its windowed
// children in a tab list, a new child at its end, and Tab runs through the tab stops of a window
// parent by parent in that order. Windowless children always lie below the windowed ones, among
// themselves in the order they were placed.
class TWinControl : public TControl {
    Q_OBJECT
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)

public:
    explicit TWinControl(QObject* owner);
    ~TWinControl() override;

    // The position in the parent's tab list, from 0; -1 without a parent.
    int TabOrder() const;
    // Moves the control to that position of its parent's tab list, the others keeping their order
    // around it; a value beyond the list's end moves it to the end, a negative one changes nothing.
    void SetTabOrder(int order);

    // Whether Tab stops at the control. Off for a plain windowed control.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);

    // The windowed children in tab order.
    const std::vector<TWinControl*>& TabList() const { return tabList_; }

    // The children in the order they were placed on this control.
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

    // Shows the control; one without a parent becomes a window of its own. Hide takes it off the
    // screen again.
    virtual void Show();
    virtual void Hide();

    // Draws the control as it looks, its children included, on the canvas with its top-left corner
    // at (x, y), whether it is showing or not.
    void PaintTo(TCanvas& canvas, int x, int y);
    using TControl::PaintTo;

    // Places every visible aligned child again; runs by itself whenever the size of this control
    // or the bounds, alignment or visibility of an aligned child change.
    void AlignControls();

    void ScaleBy(int multiplier, int divisor) override;

    // A windowed control holds others and says nothing itself.
    TAccessibleRole AccessibleRole() const override;

protected:
    void BoundsChanged() override;
    // A windowed control disables its window, and with it everything on it.
    void EnabledChanged() override;
    // Called when the tab order or the tab stops below this control may have changed. The default
    // tells the parent; the window at the top applies the order.
    virtual void TabOrderChanged();

private:
    friend class TControl;

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
    bool aligning_ = false;
};
