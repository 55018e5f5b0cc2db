#pragma once

#include "TControl.h"

#include <vector>

// A control that holds child controls and lays out those with an alignment: top and bottom ones
// take the full width at the edges, left and right ones the remaining height, and a client one
// what is left in the middle.
class TWinControl : public TControl {
    Q_OBJECT

public:
    explicit TWinControl(QObject* owner);
    ~TWinControl() override;

    // The children in the order they were placed on this control.
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

    // Places every visible aligned child again; runs by itself whenever the size of this control
    // or the bounds, alignment or visibility of an aligned child change.
    void AlignControls();

protected:
    void BoundsChanged() override;

private:
    friend class TControl;

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    std::vector<TControl*> controls_;
    bool aligning_ = false;
};
