#include "quolmes/toolkit/kernel/TWinControl.h"

#include "quolmes/toolkit/graphics/TCanvas_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <array>

TWinControl::TWinControl(QObject* owner)
    : TControl(owner)
{
}

TWinControl::~TWinControl()
{
    // The children may have other owners that free them later; taking them off first keeps Qt
    // from deleting their widgets together with this one.
    while (!controls_.empty())
        controls_.back()->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl* control)
{
    auto* windowed = qobject_cast<TWinControl*>(control);
    if (windowed != nullptr) {
        windowed->Widget()->raise();
        tabList_.push_back(windowed);
    } else {
        const auto lowestWindowed = std::find_if(controls_.begin(), controls_.end(),
            [](const TControl* sibling) { return qobject_cast<const TWinControl*>(sibling) != nullptr; });
        if (lowestWindowed != controls_.end())
            control->Widget()->stackUnder((*lowestWindowed)->Widget());
    }
    controls_.push_back(control);
    if (control->Align() != alNone)
        AlignControls();
    if (windowed != nullptr)
        TabOrderChanged();
}

void TWinControl::RemoveControl(TControl* control)
{
    const auto found = std::find(controls_.begin(), controls_.end(), control);
    if (found == controls_.end())
        return;
    controls_.erase(found);
    const auto tabEntry = std::find(tabList_.begin(), tabList_.end(), control);
    const bool windowed = tabEntry != tabList_.end();
    if (windowed)
        tabList_.erase(tabEntry);
    if (control->Align() != alNone)
        AlignControls();
    if (windowed)
        TabOrderChanged();
}

void TWinControl::ScaleBy(int multiplier, int divisor)
{
    TControl::ScaleBy(multiplier, divisor);
    for (TControl* child : controls_)
        child->ScaleBy(multiplier, divisor);
}

TControl::TAccessibleRole TWinControl::AccessibleRole() const
{
    return arGroup;
}

int TWinControl::TabOrder() const
{
    if (Parent() == nullptr)
        return -1;
    const std::vector<TWinControl*>& list = Parent()->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    if (Parent() == nullptr || order < 0)
        return;
    std::vector<TWinControl*>& list = Parent()->tabList_;
    const auto current = std::find(list.begin(), list.end(), this);
    const auto target = std::min(static_cast<std::size_t>(order), list.size() - 1);
    const auto position = static_cast<std::size_t>(current - list.begin());
    if (position == target)
        return;
    list.erase(current);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(target), this);
    TabOrderChanged();
}

void TWinControl::SetTabStop(bool tabStop)
{
    if (tabStop == tabStop_)
        return;
    tabStop_ = tabStop;
    TabOrderChanged();
}

void TWinControl::TabOrderChanged()
{
    if (Parent() != nullptr)
        Parent()->TabOrderChanged();
}

void TWinControl::Show()
{
    if (Parent() == nullptr)
        SetTopLevel(true);
    SetVisible(true);
}

void TWinControl::Hide()
{
    SetVisible(false);
}

void TWinControl::PaintTo(TCanvas& canvas, int x, int y)
{
    // Qt renders the widget with its children through the same paint handling as the screen.
    const QImage image = Widget()->grab().toImage();
    quolmes::StretchDrawImage(canvas, TRect{x, y, x + Width(), y + Height()}, image);
}

void TWinControl::BoundsChanged()
{
    AlignControls();
}

void TWinControl::EnabledChanged()
{
    Widget()->setEnabled(Enabled());
}

void TWinControl::AlignControls()
{
    // Placing a child changes its bounds, which asks for this very layout again.
    if (aligning_)
        return;
    aligning_ = true;
    TRect area{0, 0, Width(), Height()};
    constexpr std::array<TAlign, 5> order = {alTop, alBottom, alLeft, alRight, alClient};
    for (const TAlign align : order) {
        std::vector<TControl*> group;
        for (TControl* control : controls_) {
            if (control->Align() == align && control->Visible())
                group.push_back(control);
        }
        // Controls of one alignment keep the order of their positions, the one nearest its edge
        // first; equal positions keep the order of placement.
        std::stable_sort(group.begin(), group.end(), [align](const TControl* a, const TControl* b) {
            switch (align) {
            case alTop:
                return a->Top() < b->Top();
            case alBottom:
                return a->Top() + a->Height() > b->Top() + b->Height();
            case alLeft:
                return a->Left() < b->Left();
            case alRight:
                return a->Left() + a->Width() > b->Left() + b->Width();
            default:
                return false;
            }
        });
        for (TControl* control : group) {
            const int width = control->Width();
            const int height = control->Height();
            switch (align) {
            case alTop:
                control->SetBounds(area.Left, area.Top, area.Width(), height);
                area.Top += control->Height();
                break;
            case alBottom:
                control->SetBounds(area.Left, area.Bottom - height, area.Width(), height);
                area.Bottom -= control->Height();
                break;
            case alLeft:
                control->SetBounds(area.Left, area.Top, width, area.Height());
                area.Left += control->Width();
                break;
            case alRight:
                control->SetBounds(area.Right - width, area.Top, width, area.Height());
                area.Right -= control->Width();
                break;
            default:
                control->SetBounds(area.Left, area.Top, area.Width(), area.Height());
                break;
            }
        }
    }
    aligning_ = false;
}
