#include "quolmes/toolkit/widgets/TBevel.h"

#include "quolmes/toolkit/graphics/Frame3D.h"

using namespace quolmes;

TBevel::TBevel(QObject* owner)
    : TGraphicControl(owner)
{
    SetBounds(0, 0, 50, 50);
}

TBevel::~TBevel() = default;

void TBevel::SetShape(TBevelShape shape)
{
    if (shape > bsRightLine || shape == shape_)
        return;
    shape_ = shape;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle style)
{
    if (style > bsRaised || style == style_)
        return;
    style_ = style;
    Invalidate();
}

TControl::TAccessibleRole TBevel::AccessibleRole() const
{
    return arNone;
}

void TBevel::Paint()
{
    TCanvas& canvas = Canvas();
    // The colour of the edge that faces away from the light, and of the one that faces it.
    const TColor dark = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor light = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    const int width = Width();
    const int height = Height();
    const auto line = [&canvas](TColor color, const TRect& rect) {
        canvas.Brush() = TBrush{color, bsSolid};
        canvas.FillRect(rect);
    };
    TRect rect{0, 0, width, height};
    switch (shape_) {
    case bsBox:
        Frame3D(canvas, rect, dark, light, 1);
        break;
    case bsFrame: {
        // An etched frame: a ring of the one kind inside a ring of the other.
        TRect inner{1, 1, width, height};
        Frame3D(canvas, inner, light, light, 1);
        TRect outer{0, 0, width - 1, height - 1};
        Frame3D(canvas, outer, dark, dark, 1);
        break;
    }
    case bsTopLine:
        line(dark, TRect{0, 0, width, 1});
        line(light, TRect{0, 1, width, 2});
        break;
    case bsBottomLine:
        line(dark, TRect{0, height - 2, width, height - 1});
        line(light, TRect{0, height - 1, width, height});
        break;
    case bsLeftLine:
        line(dark, TRect{0, 0, 1, height});
        line(light, TRect{1, 0, 2, height});
        break;
    case bsRightLine:
        line(dark, TRect{width - 2, 0, width - 1, height});
        line(light, TRect{width - 1, 0, width, height});
        break;
    }
}
