#include "LabelEffectFixtures.h"
#include "support/ImageCanvas.h"
#include "support/TableRows.h"

#include "quolmes/toolkit/graphics/LogFont.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

using L = TLabelEffect;

constexpr unsigned CopyFlags = DT_WORDBREAK | DT_EXPANDTABS;

// A ten-character caption on a surface with 10-pixel characters and 20-pixel lines: TW 100,
// TH 20 and HW 65.
class LabelEffectPaintTest : public testing::Test {
protected:
    LabelEffectPaintTest()
    {
        label.SetBounds(0, 0, 121, 78);
        label.SetCaption("abcdefghij");
        label.Font()->SetColor(clYellow);
    }

    void Paint()
    {
        surface.Clear();
        label.PaintTo(surface);
    }

    std::vector<DrawTextOp> Straight() const { return surface.OperationsOf<DrawTextOp>(); }
    std::vector<TextOutOp> Turned() const { return surface.OperationsOf<TextOutOp>(); }

    CountingLabelEffect label;
    RecordingSurface surface;
};

struct OffsetCase {
    const char* name;
    TEffectStyle style;
    TPoint shadow, highlight, caption;
};

class LabelEffectOffsetTest : public LabelEffectPaintTest, public testing::WithParamInterface<OffsetCase> { };

TEST_P(LabelEffectOffsetTest, DrawsShadowHighlightAndCaptionAtTheirOffsetsInThatOrder)
{
    const OffsetCase& row = GetParam();
    label.SetEffectStyle(row.style);
    label.SetColourShadow(clGray);
    label.SetColourHighlight(clWhite);
    // The colours by hand made the scheme custom, which gave the font the custom row's text colour.
    label.Font()->SetColor(clYellow);
    Paint();
    const std::vector<DrawTextOp> copies = Straight();
    ASSERT_EQ(copies.size(), 3u);
    const TPoint expected[] = {row.shadow, row.highlight, row.caption};
    const TColor colours[] = {clGray, clWhite, clYellow};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((TPoint{copies[i].rect.Left, copies[i].rect.Top}), expected[i]) << "copy " << i;
        EXPECT_EQ(copies[i].rect.Width(), 121) << "copy " << i;
        EXPECT_EQ(copies[i].rect.Height(), 78) << "copy " << i;
        EXPECT_EQ(copies[i].fontColor, colours[i]) << "copy " << i;
        EXPECT_EQ(copies[i].flags, DT_LEFT | CopyFlags) << "copy " << i;
        EXPECT_EQ(copies[i].brush.Style, bsClear) << "copy " << i;
        EXPECT_EQ(copies[i].text, "abcdefghij");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LabelEffectOffsetTest,
    testing::Values(OffsetCase{"None", L::esNone, {0, 0}, {0, 0}, {0, 0}},
        OffsetCase{"Raised", L::esRaised, {2, 2}, {0, 0}, {1, 1}},
        OffsetCase{"Sunken", L::esSunken, {0, 0}, {2, 2}, {1, 1}},
        OffsetCase{"Shadow", L::esShadow, {2, 2}, {0, 0}, {0, 0}},
        OffsetCase{"Flying", L::esFlying, {5, 5}, {1, 1}, {0, 0}}),
    RowName());

TEST_F(LabelEffectPaintTest, RaisedCopiesFillTheClientRectangleMovedByTheirOffsets)
{
    Paint();
    const std::vector<DrawTextOp> copies = Straight();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].rect, (TRect{2, 2, 123, 80}));
    EXPECT_EQ(copies[1].rect, (TRect{0, 0, 121, 78}));
    EXPECT_EQ(copies[2].rect, (TRect{1, 1, 122, 79}));
}

TEST_F(LabelEffectPaintTest, ALeftwardShadowShiftsEveryCopyDownAsWellAsRight)
{
    label.SetDirectionShadow(L::edLeft);
    label.SetDepthShadow(3);
    label.SetDirectionHighlight(L::edRight);
    label.SetDepthHighlight(1);
    Paint();
    const std::vector<DrawTextOp> copies = Straight();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ((TPoint{copies[0].rect.Left, copies[0].rect.Top}), (TPoint{0, 3}));
    EXPECT_EQ((TPoint{copies[1].rect.Left, copies[1].rect.Top}), (TPoint{4, 3}));
    EXPECT_EQ((TPoint{copies[2].rect.Left, copies[2].rect.Top}), (TPoint{3, 3}));
}

TEST_F(LabelEffectPaintTest, ARightAlignedCaptionEndsOnePixelBeyondTheRightEdge)
{
    label.SetAlignment(TCustomLabel::taRightJustify);
    Paint();
    const DrawTextOp caption = Straight().at(2);
    EXPECT_EQ(caption.flags, DT_RIGHT | CopyFlags);
    EXPECT_EQ(caption.rect, (TRect{1, 1, 122, 79}));
    ASSERT_EQ(caption.lines.size(), 1u);
    EXPECT_EQ(caption.lines[0].origin.X + 100, 122);
}

TEST_F(LabelEffectPaintTest, AnOpaqueStraightLabelFillsItsRectangleFirst)
{
    label.SetTransparent(false);
    label.SetColor(clSilver);
    Paint();
    const std::vector<SurfaceOp> drawing = DrawingOperations(surface);
    ASSERT_EQ(drawing.size(), 4u);
    EXPECT_EQ(std::get<FillRectOp>(drawing[0]), (FillRectOp{TRect{0, 0, 121, 78}, TBrush{clSilver, bsSolid}}));
}

TEST_F(LabelEffectPaintTest, ATransparentLabelDrawsNothingButTheThreeCopies)
{
    Paint();
    std::vector<SurfaceOp> drawing = DrawingOperations(surface);
    EXPECT_EQ(drawing.size(), 3u);
    EXPECT_TRUE(std::all_of(
        drawing.begin(), drawing.end(), [](const SurfaceOp& op) { return std::holds_alternative<DrawTextOp>(op); }));

    label.SetAngle(30);
    Paint();
    drawing = DrawingOperations(surface);
    EXPECT_EQ(drawing.size(), 3u);
    EXPECT_TRUE(std::all_of(
        drawing.begin(), drawing.end(), [](const SurfaceOp& op) { return std::holds_alternative<TextOutOp>(op); }));
}

TEST_F(LabelEffectPaintTest, ADisabledLabelPaintsExactlyLikeAnEnabledOne)
{
    label.SetTransparent(false);
    Paint();
    const std::vector<SurfaceOp> enabled = surface.Operations();
    label.SetEnabled(false);
    Paint();
    EXPECT_EQ(surface.Operations(), enabled);
}

TEST_F(LabelEffectPaintTest, StraightCopiesStillBreakIntoLinesAndHideTheAccessKeyMark)
{
    label.SetWordWrap(false);
    label.SetShowAccelChar(false);
    label.SetCaption("What would your &Quolmes say?");
    Paint();
    const DrawTextOp caption = Straight().at(2);
    EXPECT_EQ(caption.flags & (DT_WORDBREAK | DT_NOPREFIX), DT_WORDBREAK);
    ASSERT_EQ(caption.lines.size(), 3u);
    EXPECT_EQ(caption.lines[1].text, "your Quolmes");
    EXPECT_EQ(caption.lines[1].underlined, 5);
}

struct OriginCase {
    const char* name;
    int angle;
    TPoint origin;
};

const std::vector<OriginCase> OriginCases = {
    {"Angle90", 90, {55, 115}},
    {"Angle180", 180, {115, 75}},
    {"Angle30", 30, {17, 82}},
};

class LabelEffectOriginTest : public LabelEffectPaintTest, public testing::WithParamInterface<OriginCase> { };

TEST_P(LabelEffectOriginTest, CentresTheTurnedTextOnTheMiddleOfItsSquare)
{
    label.SetEffectStyle(L::esNone);
    label.SetAngle(GetParam().angle);
    Paint();
    const std::vector<TextOutOp> copies = Turned();
    ASSERT_EQ(copies.size(), 3u);
    for (const TextOutOp& copy : copies) {
        EXPECT_EQ((TPoint{copy.x, copy.y}), GetParam().origin);
        EXPECT_EQ(copy.text, "abcdefghij");
        EXPECT_EQ(copy.font.lfEscapement, GetParam().angle * 10);
        EXPECT_EQ(copy.font.lfOutPrecision, OUT_TT_ONLY_PRECIS);
        EXPECT_EQ(copy.brush.Style, bsClear);
    }
    EXPECT_EQ(copies[2].fontColor, clYellow);
}

INSTANTIATE_TEST_SUITE_P(Rows, LabelEffectOriginTest, testing::ValuesIn(OriginCases), RowName());

TEST_F(LabelEffectPaintTest, TurnedCopiesKeepTheirOffsetsFromTheOrigin)
{
    label.SetAngle(90);
    Paint();
    const std::vector<TextOutOp> copies = Turned();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ((TPoint{copies[0].x, copies[0].y}), (TPoint{57, 117}));
    EXPECT_EQ((TPoint{copies[1].x, copies[1].y}), (TPoint{55, 115}));
    EXPECT_EQ((TPoint{copies[2].x, copies[2].y}), (TPoint{56, 116}));
}

TEST_F(LabelEffectPaintTest, TheBackgroundOfTurnedTextIsAnUnshiftedPolygon)
{
    label.SetTransparent(false);
    label.SetColor(clSilver);
    label.SetAngle(90);
    Paint();
    const std::vector<SurfaceOp> drawing = DrawingOperations(surface);
    ASSERT_EQ(drawing.size(), 4u);
    const auto& polygon = std::get<PolygonOp>(drawing[0]);
    EXPECT_EQ(polygon.points, (std::vector<TPoint>{{53, 118}, {53, 12}, {77, 12}, {77, 118}}));
    EXPECT_EQ(polygon.brush, (TBrush{clSilver, bsSolid}));
    EXPECT_EQ(polygon.pen, (TPen{psSolid, clBlack, 1}));
}

TEST_F(LabelEffectPaintTest, MeasuresTheCaptionWithThreeBlanksInTheTurnedFont)
{
    label.SetAngle(30);
    Paint();
    const std::vector<TextExtentOp> measured = surface.OperationsOf<TextExtentOp>();
    ASSERT_EQ(measured.size(), 3u);
    EXPECT_EQ(measured[0].text, "abcdefghij   ");
    EXPECT_EQ(measured[1].text, "abcdefghij");
    for (const TextExtentOp& op : measured)
        EXPECT_EQ(op.font.lfEscapement, 300);
}

TEST_F(LabelEffectPaintTest, ALongCaptionIsMeasuredCutTo255Bytes)
{
    label.SetEffectStyle(L::esNone);
    label.SetCaption(std::string(254, 'w'));
    label.SetAngle(30);
    Paint();
    const std::vector<TextExtentOp> measured = surface.OperationsOf<TextExtentOp>();
    ASSERT_FALSE(measured.empty());
    EXPECT_EQ(measured[0].text, std::string(254, 'w') + " ");
    // HW is 1275, TW 2540 and TH 20.
    EXPECT_EQ(Turned().at(0).x, 1275 - 1099 - 5);
    EXPECT_EQ(Turned().at(0).y, 1275 + 635 - 8);

    label.SetCaption(std::string(300, 'w'));
    Paint();
    EXPECT_EQ(surface.OperationsOf<TextExtentOp>().at(0).text, std::string(255, 'w'));
    EXPECT_EQ(Turned().at(0).text.size(), 255u);
}

TEST_F(LabelEffectPaintTest, LeavesTheCanvasFontStraightButTrueTypeOnlyAndLeaksNoFont)
{
    label.SetAngle(30);
    Paint();
    const int afterFirst = LiveFontCount();
    for (int i = 0; i < 3; ++i)
        Paint();
    EXPECT_EQ(LiveFontCount(), afterFirst);
    const TFont& canvasFont = label.ControlCanvas().Font();
    EXPECT_EQ(canvasFont.LogFont().lfEscapement, 0);
    EXPECT_EQ(canvasFont.LogFont().lfOutPrecision, OUT_TT_ONLY_PRECIS);
    EXPECT_EQ(canvasFont.Color(), clYellow);
    EXPECT_EQ(canvasFont.Name(), "Times New Roman");
    EXPECT_EQ(label.Font()->LogFont().lfEscapement, 0) << "the control's own font is never turned";
    EXPECT_EQ(label.ControlCanvas().Brush().Style, bsClear);
}

TEST_F(LabelEffectPaintTest, PaintingChangesNoProperty)
{
    label.SetAngle(30);
    label.SetTransparent(false);
    const LabelEffectState before = StateOf(label);
    label.repaints = 0;
    label.invalidations = 0;
    Paint();
    EXPECT_EQ(StateOf(label), before);
    EXPECT_EQ(label.Width(), 121);
    EXPECT_EQ(label.repaints + label.invalidations, 0);
}

// The 0x00BBGGRR value of a pixel.
TColor PixelColour(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return static_cast<TColor>(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16);
}

// The box around the pixels of exactly one colour.
TRect Extent(const QImage& image, TColor colour)
{
    TRect box{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (PixelColour(image, x, y) == colour)
                box = TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                    std::max(box.Bottom, y + 1)};
        }
    }
    return box;
}

// Whether a pixel is close to a colour; smoothed glyph edges blend the copies' colours.
bool Near(const QImage& image, int x, int y, TColor colour)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    const TColor pixel = PixelColour(image, x, y);
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(((pixel >> shift) & 0xFF) - ((colour >> shift) & 0xFF)) > 48)
            return false;
    }
    return true;
}

// The shift at which a copy in one colour lines up best with the caption in another: the offset
// d for which most caption pixels p have a copy pixel at p + d.
TPoint BestShift(const QImage& image, TColor caption, TColor copy)
{
    TPoint best;
    int bestCount = -1;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    count += Near(image, x, y, caption) && Near(image, x + dx, y + dy, copy) ? 1 : 0;
            }
            if (count > bestCount) {
                bestCount = count;
                best = TPoint{dx, dy};
            }
        }
    }
    return best;
}

TEST(LabelEffectOnQtTest, TheAboutTitleIsYellowOverABlackAndAGreyCopyOnATransparentBackground)
{
    TLabelEffect label(nullptr);
    label.SetBounds(0, 0, 121, 78);
    label.SetDepthShadow(5);
    label.SetDirectionHighlight(L::edDownRight);
    label.SetColourHighlight(clBlack);
    label.SetColourShadow(clGray);
    label.SetCaption("What would your Quolmes say?");
    label.Font()->SetColor(clYellow);
    label.Font()->SetHeight(-21);

    constexpr TColor background = 0x00C8D0D4;
    ImageCanvas target(140, 100, qRgb(0xD4, 0xD0, 0xC8));
    target.Paint(label);
    const QImage& image = target.image;
    const TRect yellow = Extent(image, clYellow);
    ASSERT_FALSE(yellow.IsEmpty());
    EXPECT_GT(yellow.Height(), 40) << "the title breaks into lines within the width";
    EXPECT_EQ(BestShift(image, clYellow, clBlack), (TPoint{1, 1}));
    EXPECT_EQ(BestShift(image, clYellow, clGray), (TPoint{5, 5}));

    int untouched = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x < 121 && y < 78;
            if (!inside) {
                ASSERT_EQ(PixelColour(image, x, y), background) << "outside the control at " << x << ", " << y;
            }
            untouched += inside && PixelColour(image, x, y) == background ? 1 : 0;
        }
    }
    EXPECT_GT(untouched, 121 * 78 / 2) << "the background shows between the glyphs";
}

TEST(LabelEffectOnQtTest, TurnedTextRunsUpwardsAtNinetyDegrees)
{
    TLabelEffect label(nullptr);
    label.SetBounds(0, 0, 200, 200);
    label.SetEffectStyle(L::esNone);
    label.SetCaption("Quolmes");
    label.Font()->SetColor(clBlack);
    label.SetAngle(90);
    ImageCanvas target(200, 200);
    target.Paint(label);
    const QImage& image = target.image;
    const TRect ink = Extent(image, clBlack);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GT(ink.Height(), 2 * ink.Width()) << "the line runs vertically";
}

} // namespace
