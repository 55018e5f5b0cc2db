#include "FountainFixtures.h"
#include "support/ImageCanvas.h"
#include "support/TableRows.h"
#include "support/TestWindow.h"

#include "quolmes/toolkit/base/EOutOfResources.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// DrawFountain on a recording canvas.
class DrawFountainTest : public testing::Test {
protected:
    DrawFountainTest() { canvas.SetSurface(&surface); }

    void Draw(TFountainStyle style, std::int16_t width, std::int16_t height, std::int16_t steps, TColor from = clWhite,
        TColor to = clBlack, HPALETTE palette = 0)
    {
        DrawFountain(canvas, from, to, steps, style, width, height, palette);
    }

    std::vector<TRect> FillRects() const
    {
        std::vector<TRect> rects;
        for (const FillRectOp& fill : surface.OperationsOf<FillRectOp>())
            rects.push_back(fill.rect);
        return rects;
    }

    std::vector<TRect> EllipseBoxes() const
    {
        std::vector<TRect> boxes;
        for (const EllipseOp& ellipse : surface.OperationsOf<EllipseOp>())
            boxes.push_back(ellipse.box);
        return boxes;
    }

    RecordingSurface surface;
    TCanvas canvas;
};

TEST_F(DrawFountainTest, HorizontalBandsOfTenRowsInFourSteps)
{
    Draw(TFountainFill::fsHorizontal, 30, 10, 4);
    EXPECT_EQ(FillRects(), (std::vector<TRect>{{0, 0, 30, 3}, {0, 3, 30, 5}, {0, 5, 30, 8}, {0, 8, 30, 10}}));
}

TEST_F(DrawFountainTest, VerticalBandsOfTheMainWindowsPanels)
{
    Draw(TFountainFill::fsVertical, 182, 211, 66);
    const std::vector<TRect> rects = FillRects();
    ASSERT_EQ(rects.size(), 66u);
    const std::vector<TRect> firstSix(rects.begin(), rects.begin() + 6);
    EXPECT_EQ(firstSix,
        (std::vector<TRect>{
            {0, 0, 3, 211}, {3, 0, 6, 211}, {6, 0, 8, 211}, {8, 0, 11, 211}, {11, 0, 14, 211}, {14, 0, 17, 211}}));
    EXPECT_EQ(rects.back().Right, 182);
    for (std::size_t i = 1; i < rects.size(); ++i)
        EXPECT_EQ(rects[i].Left, rects[i - 1].Right) << "band " << i << " starts where the one before ends";
}

TEST_F(DrawFountainTest, FewerRowsThanBandsLeavesSomeBandsWithoutAMark)
{
    Draw(TFountainFill::fsHorizontal, 8, 5, 20);
    const std::vector<TRect> rects = FillRects();
    const std::vector<TColor> colours = BandColours(surface);
    ASSERT_EQ(rects.size(), 20u);
    int nextRow = 0;
    int lastShown = 0x100;
    int empty = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].Top == rects[i].Bottom) {
            ++empty;
            continue;
        }
        EXPECT_EQ(rects[i].Top, nextRow) << "the bands that show tile the rows";
        nextRow = rects[i].Bottom;
        const int red = colours[i] & 0xFF;
        EXPECT_LT(red, lastShown) << "shown colours run from FromColor at the top towards ToColor";
        lastShown = red;
    }
    EXPECT_EQ(nextRow, 5);
    EXPECT_EQ(empty, 15);
}

struct DiameterCase {
    const char* name;
    std::int16_t width, height;
    int diameter;
};

const std::vector<DiameterCase> DiameterCases = {
    {"Width30Height40", 30, 40, 50},
    {"Width3Height4", 3, 4, 6},
    {"Width6Height8", 6, 8, 10},
    {"Width50Height50", 50, 50, 71},
    {"Width5Height12", 5, 12, 14},
    {"Width0Height0", 0, 0, 0},
    {"Width1Height1", 1, 1, 2},
    // A diagonal beyond 32,767 pixels gets the largest circle a 16-bit box holds: it no longer
    // reaches the corners, but it covers everything a 16-bit diameter can.
    {"Width32767Height32767", 32767, 32767, 32767},
    {"Width30000Height20000", 30000, 20000, 32767},
    // A whole even diagonal is its own diameter and still fits; the odd one above it would need
    // 32,768 and gets the largest 16-bit diameter instead.
    {"Width32766Height0", 32766, 0, 32766},
    {"Width32767Height0", 32767, 0, 32767},
};

class CircleDiameterTest : public DrawFountainTest, public testing::WithParamInterface<DiameterCase> { };

TEST_P(CircleDiameterTest, OutermostCircleCoversTheCornersAndIsCentred)
{
    const DiameterCase& row = GetParam();
    Draw(TFountainFill::fsCircular, row.width, row.height, 20);
    const std::vector<TRect> boxes = EllipseBoxes();
    ASSERT_EQ(boxes.size(), 20u);
    const int left = row.width / 2 - row.diameter / 2;
    const int top = row.height / 2 - row.diameter / 2;
    EXPECT_EQ(boxes[0], (TRect{left, top, left + row.diameter, top + row.diameter}));
}

INSTANTIATE_TEST_SUITE_P(Rows, CircleDiameterTest, testing::ValuesIn(DiameterCases), RowName());

TEST_F(DrawFountainTest, TwentyCirclesOfTheDefaultControl)
{
    Draw(TFountainFill::fsCircular, 50, 50, 20);
    const std::vector<TRect> boxes = EllipseBoxes();
    ASSERT_EQ(boxes.size(), 20u);
    EXPECT_EQ(boxes[0], (TRect{-10, -10, 61, 61}));
    std::vector<int> diameters;
    for (const TRect& box : boxes) {
        EXPECT_EQ(box.Width(), box.Height());
        EXPECT_EQ(box.Left, 25 - box.Width() / 2);
        diameters.push_back(box.Width());
    }
    EXPECT_EQ(
        diameters, (std::vector<int>{71, 67, 64, 60, 57, 53, 50, 46, 43, 39, 36, 32, 28, 25, 21, 18, 14, 11, 7, 4}));
}

TEST_F(DrawFountainTest, BandsAreDrawnWithoutOutlineAndThePenAndBrushComeBack)
{
    canvas.Pen().Style = psDash;
    canvas.Brush() = TBrush{clLime, bsClear};
    Draw(TFountainFill::fsCircular, 50, 50, 4);
    for (const EllipseOp& ellipse : surface.OperationsOf<EllipseOp>()) {
        EXPECT_EQ(ellipse.pen.Style, psClear);
        EXPECT_EQ(ellipse.brush.Style, bsSolid);
    }
    EXPECT_EQ(canvas.Pen().Style, psDash);
    EXPECT_EQ(canvas.Brush(), (TBrush{clLime, bsClear}));
}

TEST_F(DrawFountainTest, OneStepIsOneFillInTheColourAsStored)
{
    canvas.Pen().Style = psDash;
    Draw(TFountainFill::fsCircular, 40, 30, 1, clBtnFace, clBlack, 7);
    EXPECT_EQ(surface.Operations(), (std::vector<SurfaceOp>{FillRectOp{{0, 0, 40, 30}, {clBtnFace, bsSolid}}}));
    EXPECT_EQ(canvas.Pen().Style, psDash) << "the solid case leaves the pen alone";
}

TEST_F(DrawFountainTest, TwoColoursOfTheSameRGBValueAreOneFill)
{
    ResetSystemColors();
    Draw(TFountainFill::fsVertical, 182, 211, 66, clBtnFace, 0xC0C0C0, 7);
    EXPECT_EQ(surface.Operations(), (std::vector<SurfaceOp>{FillRectOp{{0, 0, 182, 211}, {clBtnFace, bsSolid}}}));
}

TEST_F(DrawFountainTest, BandColoursArePaletteRelativeExactlyWhenThereIsAPalette)
{
    Draw(TFountainFill::fsHorizontal, 10, 10, 3, clBlack, clWhite, 7);
    EXPECT_EQ(BandColours(surface), (std::vector<TColor>{0x02000000, 0x02808080, 0x02FFFFFF}));
    surface.Clear();
    Draw(TFountainFill::fsHorizontal, 10, 10, 3, clBlack, clWhite, 0);
    EXPECT_EQ(BandColours(surface), (std::vector<TColor>{0x000000, 0x808080, 0xFFFFFF}));
}

TEST_F(DrawFountainTest, SystemColoursAreResolvedForTheRamp)
{
    ResetSystemColors();
    Draw(TFountainFill::fsVertical, 182, 211, 66, clBlack, clBtnFace);
    const std::vector<TColor> colours = BandColours(surface);
    EXPECT_EQ(colours.front(), 0x000000);
    EXPECT_EQ(colours.back(), 0xC0C0C0);
}

// The control's paint operation on a recording surface, with the bitmap allocator watched.
class FountainPaintTest : public testing::Test {
protected:
    FountainPaintTest()
        : allocator([this](int width, int height) -> QImage {
            requests.push_back({width, height});
            if (refuseImages)
                return QImage();
            if (failOtherwise)
                throw std::runtime_error("something else went wrong");
            return QImage(width, height, QImage::Format_RGB32);
        })
    {
    }

    struct Request {
        int width, height;
        friend bool operator==(const Request&, const Request&) = default;
    };

    std::vector<Request> requests;
    bool refuseImages = false;
    bool failOtherwise = false;
    ScopedImageAllocator allocator;
    RecordingSurface surface;
    CountingFountain fill;
};

TEST_F(FountainPaintTest, OffScreenTheControlReceivesOneBitmapCopyAndNoBands)
{
    fill.ControlCanvas().SetCopyMode(cmSrcInvert);
    fill.PaintTo(surface);
    const HPALETTE palette = fill.PaletteHandle();
    ASSERT_NE(palette, 0);
    EXPECT_EQ(surface.Operations(),
        (std::vector<SurfaceOp>{IntersectClipRectOp{{0, 0, 50, 50}}, SelectPaletteOp{palette, false},
            RealizePaletteOp{}, DrawBitmapOp{0, 0, 50, 50, cmSrcCopy}}));
    EXPECT_EQ(requests, (std::vector<Request>{{50, 50}}));
    EXPECT_EQ(fill.ControlCanvas().CopyMode(), cmSrcCopy) << "the paint leaves the plain copy mode in place";
    EXPECT_EQ(surface.SelectedPalette(), palette) << "the ramp palette stays selected for the rest of the paint";
}

TEST_F(FountainPaintTest, WithoutPaletteNothingIsSelected)
{
    fill.SetUsePalette(false);
    fill.PaintTo(surface);
    EXPECT_EQ(surface.Operations(),
        (std::vector<SurfaceOp>{IntersectClipRectOp{{0, 0, 50, 50}}, DrawBitmapOp{0, 0, 50, 50, cmSrcCopy}}));
}

TEST_F(FountainPaintTest, DrawOnScreenMakesNoBitmapAndDrawsTheBandsOnTheControl)
{
    fill.SetDrawOnScreen(true);
    fill.PaintTo(surface);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(surface.OperationsOf<DrawBitmapOp>().empty());
    EXPECT_EQ(surface.OperationsOf<FillRectOp>().size(), 20u);
    EXPECT_EQ(surface.OperationsOf<SelectPaletteOp>(), (std::vector<SelectPaletteOp>{{fill.PaletteHandle(), false}}));
}

TEST_F(FountainPaintTest, WithoutResourcesTheSamePaintDrawsDirectly)
{
    const int bitmaps = TBitmap::LiveCount();
    refuseImages = true;
    fill.PaintTo(surface);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(surface.OperationsOf<DrawBitmapOp>().empty());
    EXPECT_EQ(surface.OperationsOf<FillRectOp>().size(), 20u);
    EXPECT_FALSE(fill.DrawOnScreen()) << "the property keeps its value";
    EXPECT_EQ(TBitmap::LiveCount(), bitmaps) << "the bitmap is released";

    refuseImages = false;
    surface.Clear();
    fill.PaintTo(surface);
    EXPECT_EQ(surface.OperationsOf<DrawBitmapOp>().size(), 1u) << "the next paint tries the bitmap again";
}

TEST_F(FountainPaintTest, AnyOtherErrorLeavesThePaintAfterTheBitmapIsReleased)
{
    const int bitmaps = TBitmap::LiveCount();
    failOtherwise = true;
    EXPECT_THROW(fill.PaintTo(surface), std::runtime_error);
    EXPECT_EQ(TBitmap::LiveCount(), bitmaps);
    EXPECT_EQ(BandCount(surface), 0u);
}

TEST_F(FountainPaintTest, PaintingChangesNoProperty)
{
    fill.SetStyle(TFountainFill::fsCircular);
    fill.SetSteps(66);
    const int repaints = fill.repaints;
    fill.PaintTo(surface);
    EXPECT_EQ(fill.Style(), TFountainFill::fsCircular);
    EXPECT_EQ(fill.Steps(), 66);
    EXPECT_EQ(fill.FromColor(), clAqua);
    EXPECT_EQ(fill.ToColor(), clBlack);
    EXPECT_FALSE(fill.DrawOnScreen());
    EXPECT_EQ(fill.repaints, repaints);
}

struct OddSizeCase {
    const char* name;
    std::int16_t width, height, steps;
};

class FountainOddSizeTest : public testing::TestWithParam<std::tuple<OddSizeCase, TFountainStyle, bool>> { };

TEST_P(FountainOddSizeTest, PaintsEveryBandWithoutFailing)
{
    const auto& [size, style, drawOnScreen] = GetParam();
    TFountainFill fill(nullptr);
    fill.SetBounds(0, 0, size.width, size.height);
    fill.SetSteps(size.steps);
    fill.SetStyle(style);
    fill.SetDrawOnScreen(drawOnScreen);
    fill.SetFromColor(clWhite);
    RecordingSurface surface;
    fill.PaintTo(surface);
    const bool offScreen = !surface.OperationsOf<DrawBitmapOp>().empty();
    // Images beyond the bitmap limit cannot be had, so the largest controls are drawn directly.
    const bool fitsABitmap = std::int64_t{size.width} * size.height <= TBitmap::MaxPixels;
    EXPECT_EQ(offScreen, !drawOnScreen && fitsABitmap);
    if (!offScreen) {
        EXPECT_EQ(BandCount(surface), static_cast<std::size_t>(size.steps));
    }
    if (!offScreen && style != TFountainFill::fsCircular) {
        int end = 0;
        for (const FillRectOp& band : surface.OperationsOf<FillRectOp>()) {
            const int start = style == TFountainFill::fsHorizontal ? band.rect.Top : band.rect.Left;
            EXPECT_EQ(start, end);
            end = style == TFountainFill::fsHorizontal ? band.rect.Bottom : band.rect.Right;
        }
        EXPECT_EQ(end, style == TFountainFill::fsHorizontal ? size.height : size.width);
    }
}

std::string OddSizeName(const testing::TestParamInfo<std::tuple<OddSizeCase, TFountainStyle, bool>>& row)
{
    static const char* const styles[] = {"Horizontal", "Vertical", "Circular"};
    return std::string(std::get<0>(row.param).name) + styles[std::get<1>(row.param)] +
        (std::get<2>(row.param) ? "OnScreen" : "OffScreen");
}

INSTANTIATE_TEST_SUITE_P(Rows, FountainOddSizeTest,
    testing::Combine(testing::Values(OddSizeCase{"Empty", 0, 0, 20}, OddSizeCase{"OnePixel", 1, 1, 255},
                         OddSizeCase{"MoreBandsThanPixels", 7, 3, 255}, OddSizeCase{"Largest", 32767, 32767, 255},
                         OddSizeCase{"LongestRow", 32767, 1, 255}, OddSizeCase{"LongestColumn", 1, 32767, 255}),
        testing::Values(TFountainFill::fsHorizontal, TFountainFill::fsVertical, TFountainFill::fsCircular),
        testing::Bool()),
    OddSizeName);

// The 0x00BBGGRR value of a pixel.
std::uint32_t PixelColour(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return static_cast<std::uint32_t>(qRed(pixel)) | static_cast<std::uint32_t>(qGreen(pixel)) << 8 |
        static_cast<std::uint32_t>(qBlue(pixel)) << 16;
}

// The ramp worked out apart from the code under test: each channel moves by index / (steps - 1)
// of its distance, rounded to nearest with halves away from zero.
std::uint32_t ExpectedBand(std::uint32_t from, std::uint32_t to, int steps, int index)
{
    std::uint32_t colour = 0;
    for (const int shift : {0, 8, 16}) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        const int value = a + static_cast<int>(std::round(index * (b - a) / static_cast<double>(steps - 1)));
        colour |= static_cast<std::uint32_t>(value) << shift;
    }
    return colour;
}

// The column where band index starts: index / steps of the width, rounded to nearest.
int BandStart(int index, int width, int steps)
{
    return static_cast<int>(std::round(index * width / static_cast<double>(steps)));
}

struct GradientCase {
    const char* name;
    TColor from, to;
    bool drawOnScreen;
};

class MainWindowGradientTest : public testing::TestWithParam<GradientCase> {
protected:
    void SetUp() override { ResetSystemColors(); }
};

TEST_P(MainWindowGradientTest, EveryColumnHoldsItsBandColourFromTopToBottom)
{
    const GradientCase& row = GetParam();
    TFountainFill fill(nullptr);
    fill.SetBounds(0, 0, 182, 211);
    fill.SetSteps(66);
    fill.SetStyle(TFountainFill::fsVertical);
    fill.SetFromColor(row.from);
    fill.SetToColor(row.to);
    fill.SetDrawOnScreen(row.drawOnScreen);
    ImageCanvas target(182, 211, qRgb(0x12, 0x34, 0x56));
    target.Paint(fill);
    const QImage& image = target.image;
    EXPECT_NE(fill.PaletteHandle(), 0) << "drawn through the palette, as the window does";

    const std::uint32_t from = ColorToRGB(row.from);
    const std::uint32_t to = ColorToRGB(row.to);
    EXPECT_EQ(PixelColour(image, 0, 0), from);
    EXPECT_EQ(PixelColour(image, 181, 210), to);
    for (int band = 0; band < 66; ++band) {
        const std::uint32_t expected = ExpectedBand(from, to, 66, band);
        for (int x = BandStart(band, 182, 66); x < BandStart(band + 1, 182, 66); ++x) {
            for (int y = 0; y < 211; ++y)
                ASSERT_EQ(PixelColour(image, x, y), expected) << "band " << band << " pixel (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MainWindowGradientTest,
    testing::Values(GradientCase{"LeftPanelOffScreen", clBlack, clBtnFace, false},
        GradientCase{"LeftPanelOnScreen", clBlack, clBtnFace, true},
        GradientCase{"RightPanelOffScreen", clBtnFace, clBlack, false},
        GradientCase{"RightPanelOnScreen", clBtnFace, clBlack, true}),
    RowName());

// A window of its own for a gradient to be shown on.
TEST(FountainPaintCycleTest, ASetterRepaintsAShownControlBeforeItReturns)
{
    TestWindow window;
    window.SetBounds(0, 0, 100, 60);
    TFountainFill fill(nullptr);
    fill.SetParent(&window);
    Settle();
    ASSERT_TRUE(fill.Showing());
    fill.SetFromColor(clRed);
    EXPECT_NE(fill.PaletteHandle(), 0) << "the palette dropped by the setter was built again by the repaint";
}

TEST(FountainQtSurfaceTest, TinyControlsPaintEveryPixel)
{
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 3}}) {
        for (const TFountainStyle style :
            {TFountainFill::fsHorizontal, TFountainFill::fsVertical, TFountainFill::fsCircular}) {
            TFountainFill fill(nullptr);
            fill.SetBounds(0, 0, width, height);
            fill.SetSteps(255);
            fill.SetStyle(style);
            ImageCanvas target(width, height, qRgb(0x12, 0x34, 0x56));
            target.Paint(fill);
            const QImage& image = target.image;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    EXPECT_NE(PixelColour(image, x, y), 0x563412u)
                        << width << " x " << height << " style " << int{style} << " pixel (" << x << ", " << y << ")";
            }
        }
    }
}

} // namespace
