#include "quolmes/toolkit/widgets/TPanel.h"

#include "quolmes/toolkit/graphics/Frame3D.h"

#include <algorithm>

using namespace quolmes;

namespace {

void DrawBevel(TCanvas& canvas, TRect& rect, TPanel::TBevelCut bevel, int width)
{
    if (bevel == TPanel::bvNone)
        return;
    const bool lowered = bevel == TPanel::bvLowered;
    Frame3D(canvas, rect, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow, width);
}

} // namespace

TPanel::TPanel(QObject* owner)
    : TWinControl(owner)
{
    SetParentColor(false);
    SetColor(clBtnFace);
    SetOpaque(true);
    SetBounds(0, 0, 185, 41);
}

TPanel::~TPanel() = default;

void TPanel::SetBevelInner(TBevelCut bevel)
{
    if (bevel > bvRaised || bevel == bevelInner_)
        return;
    bevelInner_ = bevel;
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    if (bevel > bvRaised || bevel == bevelOuter_)
        return;
    bevelOuter_ = bevel;
    Invalidate();
}

void TPanel::SetBevelWidth(int width)
{
    width = std::max(width, 1);
    if (width == bevelWidth_)
        return;
    bevelWidth_ = width;
    Invalidate();
}

TControl::TAccessibleRole TPanel::AccessibleRole() const
{
    return arPanel;
}

void TPanel::Paint()
{
    TCanvas& canvas = Canvas();
    TRect rect{0, 0, Width(), Height()};
    DrawBevel(canvas, rect, bevelOuter_, bevelWidth_);
    DrawBevel(canvas, rect, bevelInner_, bevelWidth_);
    canvas.Brush() = TBrush{Color(), bsSolid};
    canvas.FillRect(rect);
}
