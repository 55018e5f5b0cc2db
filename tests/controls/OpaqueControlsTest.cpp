#include "support/TableRows.h"
#include "support/TestWindow.h"

#include "quolmes/controls/FountainFill.h"
#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TWinControl.h"
#include "quolmes/toolkit/widgets/TLabel.h"
#include "quolmes/toolkit/widgets/TPanel.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace quolmes;

// An opaque control tells the paint cycle that nothing beneath it needs painting, so it must paint
// every pixel of its rectangle; a control that leaves pixels alone must not call itself opaque.
namespace {

using tablerows::PrintTo;

// A colour no control below paints.
constexpr QRgb Sentinel = 0xFF123456u;

struct OpaqueCase {
    const char* name;
    std::function<std::unique_ptr<TControl>()> make;
    bool opaque;
};

// Neither side is a multiple of the 66 steps: 97 / 66 is about 1.47 pixels a step and 61 / 66
// about 0.92, so bands cannot all have the same whole width, and a badly rounded edge would leave
// a sentinel pixel.
std::unique_ptr<TControl> Fountain(TFountainStyle style, bool drawOnScreen)
{
    auto fill = std::make_unique<TFountainFill>(nullptr);
    fill->SetBounds(0, 0, 97, 61);
    fill->SetStyle(style);
    fill->SetSteps(66);
    fill->SetDrawOnScreen(drawOnScreen);
    return fill;
}

// The screen tests below repeat the size 260 by 200 as plain numbers, so both places must change
// together.
std::unique_ptr<TControl> EffectLabel(bool transparent, int angle)
{
    auto label = std::make_unique<TLabelEffect>(nullptr);
    label->SetBounds(0, 0, 260, 200);
    label->SetCaption("Quolmes HI");
    label->Font()->SetHeight(-30);
    label->SetColor(clSilver);
    label->SetTransparent(transparent);
    label->SetAngle(angle);
    return label;
}

// AutoSize goes off before the bounds and the caption are set, so that the rectangle stays 80 by
// 30 whatever the text measures.
std::unique_ptr<TControl> Label(bool transparent)
{
    auto label = std::make_unique<TLabel>(nullptr);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 80, 30);
    label->SetCaption("Quolmes");
    label->SetTransparent(transparent);
    return label;
}

// With a bevel width of 12 the top and bottom edges of one bevel need 24 rows, more than the
// panel's 20, so the wide row covers bevels that overlap.
std::unique_ptr<TControl> Panel(TPanel::TBevelCut inner, int bevelWidth)
{
    auto panel = std::make_unique<TPanel>(nullptr);
    panel->SetBounds(0, 0, 50, 20);
    panel->SetBevelInner(inner);
    panel->SetBevelWidth(bevelWidth);
    return panel;
}

class OpaqueControlTest : public testing::TestWithParam<OpaqueCase> { };

TEST_P(OpaqueControlTest, AnOpaqueControlPaintsEveryPixelOfItsRectangle)
{
    const std::unique_ptr<TControl> control = GetParam().make();
    EXPECT_EQ(control->Opaque(), GetParam().opaque);
    if (!control->Opaque())
        return;
    // Format_RGB32 reads back with alpha 0xFF, the alpha Sentinel has, so the two compare exactly.
    QImage image(control->Width(), control->Height(), QImage::Format_RGB32);
    image.fill(Sentinel);
    {
        QtSurface surface(image);
        control->PaintTo(surface);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixel(x, y), Sentinel) << "pixel (" << x << ", " << y << ") was left alone";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, OpaqueControlTest,
    testing::Values(
        OpaqueCase{"HorizontalFountainOffScreen", [] { return Fountain(TFountainFill::fsHorizontal, false); }, true},
        OpaqueCase{"VerticalFountainDirect", [] { return Fountain(TFountainFill::fsVertical, true); }, true},
        OpaqueCase{"CircularFountainOffScreen", [] { return Fountain(TFountainFill::fsCircular, false); }, true},
        OpaqueCase{"CircularFountainDirect", [] { return Fountain(TFountainFill::fsCircular, true); }, true},
        OpaqueCase{"StraightEffectLabelWithBackground", [] { return EffectLabel(false, 0); }, true},
        OpaqueCase{"TurnedEffectLabelWithBackground", [] { return EffectLabel(false, 90); }, false},
        OpaqueCase{"SlantedEffectLabelWithBackground", [] { return EffectLabel(false, 30); }, false},
        OpaqueCase{"TransparentEffectLabel", [] { return EffectLabel(true, 0); }, false},
        OpaqueCase{"LabelWithBackground", [] { return Label(false); }, true},
        OpaqueCase{"TransparentLabel", [] { return Label(true); }, false},
        OpaqueCase{"Panel", [] { return Panel(TPanel::bvNone, 1); }, true},
        OpaqueCase{"PanelWithWideBevels", [] { return Panel(TPanel::bvLowered, 12); }, true}),
    RowName());

// Angle and transparency both decide opacity, so switching transparency on and off must not forget
// the angle. A full turn of 360 counts as straight, like 0.
TEST(OpaqueEffectLabelTest, TheLabelIsOpaqueOnlyWhileItIsStraightWithABackground)
{
    TLabelEffect label(nullptr);
    label.SetTransparent(false);
    EXPECT_TRUE(label.Opaque());
    label.SetAngle(90);
    EXPECT_FALSE(label.Opaque());
    label.SetTransparent(true);
    label.SetTransparent(false);
    EXPECT_FALSE(label.Opaque()) << "still turned";
    label.SetAngle(360);
    EXPECT_TRUE(label.Opaque());
}

// The colour the test window paints beneath the label, which the label never uses.
constexpr TColor WindowColour = clBlue;

// The turned label's picture on its own, drawn on a colour it does not use, so that the pixels its
// background polygon leaves out are known.
QImage TurnedPicture(TLabelEffect& label)
{
    QImage image(label.Width(), label.Height(), QImage::Format_RGB32);
    image.fill(Sentinel);
    {
        QtSurface surface(image);
        label.PaintTo(surface);
    }
    return image;
}

struct ShowingCase {
    const char* name;
    int angleShown;
    int angleAfter;
};

// The label on a shown window, read from the window's stored pixels as the screen gets them (a
// fresh rendering would paint everything anew and hide stale pixels).
class TurnedLabelOnScreenTest : public testing::TestWithParam<ShowingCase> {
protected:
    TurnedLabelOnScreenTest()
        : label(EffectLabel(false, GetParam().angleShown))
    {
        window.SetBounds(0, 0, 300, 240);
        label->SetLeft(LabelLeft);
        label->SetTop(LabelTop);
        label->SetParent(&window);
        Settle();
    }

    // Window coordinates serve as image coordinates, which needs one image pixel for each window
    // unit.
    QImage Screen() const
    {
        ControlWidget* const widget = window.Widget();
        return widget->screen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    static constexpr int LabelLeft = 20;
    static constexpr int LabelTop = 15;

    // Declared before the label, so that the label is destroyed first, while the window it is
    // parented to still exists.
    TestWindow window;
    std::unique_ptr<TControl> label;
};

TEST_P(TurnedLabelOnScreenTest, OutsideItsPolygonTheWindowShows)
{
    auto& effect = static_cast<TLabelEffect&>(*label);
    if (GetParam().angleAfter != GetParam().angleShown) {
        effect.SetAngle(GetParam().angleAfter);
        Settle();
    }
    const QImage picture = TurnedPicture(effect);
    const QImage screen = Screen();
    // A failed grab gives an empty image; stopping here keeps the loops from reading pixels
    // outside it.
    ASSERT_GE(screen.width(), 300);
    const QRgb windowColour = QtSurface::DeviceColor(WindowColour).rgb();
    int outside = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb shown = screen.pixel(LabelLeft + x, LabelTop + y);
            if (picture.pixel(x, y) == Sentinel) {
                ++outside;
                ASSERT_EQ(shown, windowColour) << "pixel (" << x << ", " << y << ") of the label kept what was there";
            } else {
                ASSERT_NE(shown, windowColour) << "pixel (" << x << ", " << y << ") of the polygon is not painted";
            }
        }
    }
    // More than 26000 of the 52000 pixels must lie outside; otherwise the loops could pass with
    // hardly any uncovered area checked.
    EXPECT_GT(outside, 260 * 200 / 2) << "the polygon leaves most of the rectangle out";
}

INSTANTIATE_TEST_SUITE_P(Rows, TurnedLabelOnScreenTest,
    testing::Values(ShowingCase{"FirstShowingAtNinety", 90, 90}, ShowingCase{"FirstShowingAtThirty", 30, 30},
        ShowingCase{"StraightThenNinety", 0, 90}, ShowingCase{"StraightThenThirty", 0, 30}),
    RowName());

TEST(StraightLabelOnScreenTest, TurningBackToZeroCoversTheRectangleAgain)
{
    TestWindow window;
    window.SetBounds(0, 0, 300, 240);
    // The label keeps its place at 0, 0, so label and window coordinates are the same here and the
    // loops need no offset.
    const std::unique_ptr<TControl> label = EffectLabel(false, 90);
    label->SetParent(&window);
    Settle();
    static_cast<TLabelEffect&>(*label).SetAngle(0);
    Settle();
    ControlWidget* const widget = window.Widget();
    const QImage screen = widget->screen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb windowColour = QtSurface::DeviceColor(WindowColour).rgb();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 260; ++x)
            ASSERT_NE(screen.pixel(x, y), windowColour) << "pixel (" << x << ", " << y << ")";
    }
}

} // namespace
