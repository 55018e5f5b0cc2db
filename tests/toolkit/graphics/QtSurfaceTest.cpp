#include "support/EllipseModel.h"
#include "support/ImageCanvas.h"
#include "support/TableRows.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// The 0x00BBGGRR value of a pixel, comparable with TColor values.
std::uint32_t PixelColour(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return static_cast<std::uint32_t>(qRed(pixel)) | static_cast<std::uint32_t>(qGreen(pixel)) << 8 |
        static_cast<std::uint32_t>(qBlue(pixel)) << 16;
}

bool Inside(const TRect& rect, int x, int y)
{
    return x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
}

// A white image with a canvas drawing on it through the Qt surface.
class QtSurfaceTest : public testing::Test, protected ImageCanvas {
protected:
    QtSurfaceTest()
        : ImageCanvas(20, 20)
    {
    }
};

struct FillCase {
    const char* name;
    TRect rect;
};

class QtSurfaceFillTest : public QtSurfaceTest, public testing::WithParamInterface<FillCase> { };

TEST_P(QtSurfaceFillTest, FillsLeftAndTopEdgesButNotRightAndBottom)
{
    const TRect rect = GetParam().rect;
    Draw([&](TCanvas& c) {
        c.Brush().Color = clNavy;
        c.FillRect(rect);
    });
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool expected = !rect.IsEmpty() && Inside(rect, x, y);
            ASSERT_EQ(PixelColour(image, x, y), expected ? std::uint32_t{clNavy} : 0xFFFFFFu)
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, QtSurfaceFillTest,
    testing::Values(FillCase{"Band", TRect{0, 3, 20, 5}}, FillCase{"OnePixel", TRect{4, 4, 5, 5}},
        FillCase{"NoWidth", TRect{5, 5, 5, 9}}, FillCase{"Inverted", TRect{7, 7, 3, 3}},
        FillCase{"PartlyOutside", TRect{-5, -5, 3, 3}}),
    RowName());

struct ColourCase {
    const char* name;
    TColor colour;
    std::uint32_t drawn;
};

class QtSurfaceColourTest : public QtSurfaceTest, public testing::WithParamInterface<ColourCase> {
protected:
    void SetUp() override { ResetSystemColors(); }
};

TEST_P(QtSurfaceColourTest, DrawsTheRGBValueAColourStandsFor)
{
    Draw([&](TCanvas& c) {
        c.Brush().Color = GetParam().colour;
        c.FillRect(TRect{0, 0, 20, 20});
    });
    EXPECT_EQ(PixelColour(image, 10, 10), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Rows, QtSurfaceColourTest,
    testing::Values(ColourCase{"Red", clRed, 0x0000FF}, ColourCase{"ButtonFace", clBtnFace, 0xC0C0C0},
        ColourCase{"WindowText", clWindowText, 0x000000}, ColourCase{"PaletteRelative", 0x02123456, 0x123456}),
    RowName());

TEST_F(QtSurfaceTest, AClearBrushFillsNothing)
{
    Draw([](TCanvas& c) {
        c.Brush() = TBrush{clRed, bsClear};
        c.FillRect(TRect{0, 0, 20, 20});
        c.Pen().Style = psClear;
        c.Ellipse(0, 0, 20, 20);
    });
    EXPECT_EQ(MarkedArea(), TRect{});
}

TEST_F(QtSurfaceTest, EllipseWithoutOutlineFillsItsBoxAndNothingBeyond)
{
    Draw([](TCanvas& c) {
        c.Pen().Style = psClear;
        c.Brush().Color = clBlue;
        c.Ellipse(2, 3, 12, 15);
    });
    const TRect marked = MarkedArea();
    EXPECT_GE(marked.Left, 2);
    EXPECT_GE(marked.Top, 3);
    EXPECT_LE(marked.Right, 12);
    EXPECT_LE(marked.Bottom, 15);
    EXPECT_EQ(PixelColour(image, 2, 9), std::uint32_t{clBlue}) << "the ellipse reaches the left edge";
    EXPECT_EQ(PixelColour(image, 11, 9), std::uint32_t{clBlue}) << "and the last column inside the right edge";
    EXPECT_EQ(image.pixel(2, 3), White) << "the corners of the box lie outside the ellipse";
    EXPECT_EQ(image.pixel(11, 14), White);
}

TEST_F(QtSurfaceTest, SolidOutlineLiesInsideTheBox)
{
    for (const int width : {1, 2, 3, 4}) {
        image.fill(White);
        Draw([width](TCanvas& c) {
            c.Pen() = TPen{psSolid, clRed, width};
            c.Brush().Color = clBlue;
            c.Ellipse(2, 2, 16, 16);
        });
        SCOPED_TRACE("pen width " + std::to_string(width));
        EXPECT_EQ(MarkedArea(), (TRect{2, 2, 16, 16}));
        EXPECT_EQ(PixelColour(image, 2, 9), std::uint32_t{clRed});
        EXPECT_EQ(PixelColour(image, 15, 9), std::uint32_t{clRed});
        EXPECT_EQ(PixelColour(image, 9, 9), std::uint32_t{clBlue});
    }
}

TEST_F(QtSurfaceTest, ClippingKeepsDrawingInsideTheClipRectangle)
{
    Draw([](TCanvas& c) {
        c.IntersectClipRect(TRect{5, 5, 15, 15});
        c.IntersectClipRect(TRect{0, 0, 10, 12});
        c.Brush().Color = clRed;
        c.FillRect(TRect{0, 0, 20, 20});
    });
    EXPECT_EQ(MarkedArea(), (TRect{5, 5, 10, 12}));
}

TEST_F(QtSurfaceTest, AnEmptyClipRectangleKeepsEverythingOut)
{
    Draw([](TCanvas& c) {
        c.IntersectClipRect(TRect{8, 8, 4, 4});
        c.Brush().Color = clRed;
        c.FillRect(TRect{0, 0, 20, 20});
    });
    EXPECT_EQ(MarkedArea(), TRect{});
}

TEST_F(QtSurfaceTest, DrawsABitmapOneToOneAtItsPosition)
{
    TBitmap bitmap;
    bitmap.SetSize(4, 3);
    bitmap.Canvas().Brush().Color = clGreen;
    bitmap.Canvas().FillRect(TRect{0, 0, 4, 3});
    bitmap.Canvas().Brush().Color = clRed;
    bitmap.Canvas().FillRect(TRect{3, 2, 4, 3});
    Draw([&](TCanvas& c) { c.Draw(5, 6, bitmap); });
    EXPECT_EQ(MarkedArea(), (TRect{5, 6, 9, 9}));
    EXPECT_EQ(PixelColour(image, 5, 6), std::uint32_t{clGreen});
    EXPECT_EQ(PixelColour(image, 8, 8), std::uint32_t{clRed});
}

TEST_F(QtSurfaceTest, AnImagelessSurfaceTakesDrawingWithoutEffect)
{
    QImage none;
    QtSurface surface(none);
    EXPECT_FALSE(surface.IsActive());
    surface.FillRect(TRect{0, 0, 5, 5}, TBrush{});
    surface.Ellipse(TRect{0, 0, 5, 5}, TPen{}, TBrush{});
    EXPECT_EQ(surface.SelectPalette(7, false), DefaultPalette());
}

struct CopyModeCase {
    const char* name;
    TCopyMode mode;
    std::uint32_t expected;
};

constexpr std::uint32_t Source = 0x3355F0;
constexpr std::uint32_t Destination = 0x0F0F33;

class QtSurfaceCopyModeTest : public QtSurfaceTest, public testing::WithParamInterface<CopyModeCase> { };

TEST_P(QtSurfaceCopyModeTest, CombinesBitmapAndDestinationByTheRasterOperation)
{
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    bitmap.Canvas().Brush().Color = static_cast<TColor>(Source);
    bitmap.Canvas().FillRect(TRect{0, 0, 4, 4});
    Draw([&](TCanvas& c) {
        c.Brush().Color = static_cast<TColor>(Destination);
        c.FillRect(TRect{0, 0, 20, 20});
        c.SetCopyMode(GetParam().mode);
        c.Draw(2, 2, bitmap);
    });
    EXPECT_EQ(PixelColour(image, 3, 3), GetParam().expected);
    EXPECT_EQ(PixelColour(image, 10, 10), Destination) << "nothing beside the bitmap changes";
}

constexpr std::uint32_t Rgb(std::uint32_t value)
{
    return value & 0xFFFFFF;
}

INSTANTIATE_TEST_SUITE_P(Rows, QtSurfaceCopyModeTest,
    testing::Values(CopyModeCase{"SrcCopy", cmSrcCopy, Source}, CopyModeCase{"SrcAnd", cmSrcAnd, Source& Destination},
        CopyModeCase{"SrcPaint", cmSrcPaint, Source | Destination},
        CopyModeCase{"SrcInvert", cmSrcInvert, Source ^ Destination},
        CopyModeCase{"SrcErase", cmSrcErase, Rgb(Source & ~Destination)},
        CopyModeCase{"NotSrcCopy", cmNotSrcCopy, Rgb(~Source)},
        CopyModeCase{"NotSrcErase", cmNotSrcErase, Rgb(~(Source | Destination))},
        CopyModeCase{"MergePaint", cmMergePaint, Rgb(~Source | Destination)},
        CopyModeCase{"DstInvert", cmDstInvert, Rgb(~Destination)}, CopyModeCase{"Blackness", cmBlackness, 0x000000},
        CopyModeCase{"Whiteness", cmWhiteness, 0xFFFFFF},
        // A pattern operation has no counterpart on this surface and copies the source.
        CopyModeCase{"PatternCopyFallsBackToSource", 0x00F00021, Source}),
    RowName());

// Fills and ellipses drawn over each other, apart, side by side and partly clipped: every pixel
// must show the last shape that covers it, as if each had been drawn at once.
struct Shape {
    TRect box;
    bool ellipse;
    TColor colour;
};

struct OverlapCase {
    const char* name;
    std::vector<Shape> shapes;
    // Applied before the shapes that follow the one at its index, when set.
    std::optional<std::pair<std::size_t, TRect>> clip;
};

const std::vector<OverlapCase> OverlapCases = {
    {"NestedEllipses",
        {{{-5, -5, 45, 35}, true, clRed}, {{5, 2, 30, 28}, true, clBlue}, {{12, 10, 20, 18}, true, clLime}},
        std::nullopt},
    {"EllipsesApart",
        {{{0, 0, 40, 30}, false, clWhite}, {{2, 5, 12, 20}, true, clRed}, {{25, 3, 38, 27}, true, clBlue},
            {{14, 12, 22, 14}, false, clLime}},
        std::nullopt},
    {"SmallUnderLarge", {{{10, 10, 20, 20}, true, clRed}, {{0, 0, 40, 30}, true, clBlue}}, std::nullopt},
    // Boxes of more than 2^15 pixels a side take the rasteriser's wide arithmetic.
    {"EllipsesBeyondFifteenBits",
        {{{-32990, 5, 33030, 25}, true, clRed}, {{18, -33000, 23, 33030}, true, clBlue},
            {{-40000, 12, 40000, 13}, true, clLime}},
        std::nullopt},
    {"StripesSideBySide",
        {{{0, 0, 3, 30}, false, clRed}, {{3, 0, 5, 30}, false, clBlue}, {{5, 0, 40, 30}, false, clLime},
            {{0, 10, 40, 12}, false, clYellow}},
        std::nullopt},
    {"CrossingShapes",
        {{{4, -3, 16, 33}, true, clRed}, {{-2, 8, 42, 20}, true, clBlue}, {{18, 0, 19, 30}, false, clLime},
            {{30, 25, 31, 26}, true, clYellow}},
        std::nullopt},
    {"ClipNarrowedBetweenShapes",
        {{{0, 0, 40, 30}, true, clRed}, {{0, 0, 40, 30}, false, clBlue}, {{6, 6, 34, 24}, true, clLime}},
        std::pair<std::size_t, TRect>{1, TRect{8, 4, 30, 26}}},
};

enum class Device { Image, PainterOnPixmap };

class QtSurfaceOverlapTest : public testing::TestWithParam<std::tuple<OverlapCase, Device>> { };

TEST_P(QtSurfaceOverlapTest, EveryPixelShowsTheLastShapeCoveringIt)
{
    // Named one by one: Clang 14 cannot yet capture a structured binding in a lambda.
    const OverlapCase& row = std::get<0>(GetParam());
    const Device device = std::get<1>(GetParam());
    constexpr int Width = 40;
    constexpr int Height = 30;
    constexpr QRgb Background = 0xFF123456u;
    const auto draw = [&](Surface& surface) {
        TCanvas canvas;
        canvas.SetSurface(&surface);
        canvas.Pen().Style = psClear;
        for (std::size_t i = 0; i < row.shapes.size(); ++i) {
            if (row.clip && row.clip->first == i)
                canvas.IntersectClipRect(row.clip->second);
            const Shape& shape = row.shapes[i];
            canvas.Brush().Color = shape.colour;
            if (shape.ellipse)
                canvas.Ellipse(shape.box.Left, shape.box.Top, shape.box.Right, shape.box.Bottom);
            else
                canvas.FillRect(shape.box);
        }
        canvas.SetSurface(nullptr);
    };
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Background);
    if (device == Device::Image) {
        QtSurface surface(image);
        draw(surface);
    } else {
        QPixmap pixmap = QPixmap::fromImage(image);
        {
            QPainter painter(&pixmap);
            QtSurface surface(painter);
            draw(surface);
        }
        image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    }

    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            std::optional<std::uint32_t> expected;
            for (std::size_t i = 0; i < row.shapes.size(); ++i) {
                const Shape& shape = row.shapes[i];
                const bool clipped = row.clip && i >= row.clip->first && !Inside(row.clip->second, x, y);
                const bool covers = shape.ellipse ? CentreInEllipse(shape.box, x, y) : Inside(shape.box, x, y);
                if (covers && !clipped)
                    expected = static_cast<std::uint32_t>(shape.colour);
            }
            ASSERT_EQ(PixelColour(image, x, y), expected.value_or(0x563412u)) << "pixel (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, QtSurfaceOverlapTest,
    testing::Combine(testing::ValuesIn(OverlapCases), testing::Values(Device::Image, Device::PainterOnPixmap)),
    [](const auto& row) {
        return std::string(std::get<0>(row.param).name) +
            (std::get<1>(row.param) == Device::Image ? "OnImage" : "ThroughPainter");
    });

TEST_F(QtSurfaceTest, FillsHeldBackKeepTheirPlaceAmongOtherDrawing)
{
    Draw([](TCanvas& c) {
        c.Brush().Color = clBlue;
        c.FillRect(TRect{0, 0, 20, 20});
        c.Brush().Color = clLime;
        c.Polygon({TPoint{0, 0}, TPoint{19, 0}, TPoint{19, 19}, TPoint{0, 19}});
        c.Brush().Color = clRed;
        c.FillRect(TRect{5, 5, 10, 10});
    });
    EXPECT_EQ(PixelColour(image, 7, 7), std::uint32_t{clRed}) << "the fill after the polygon lies over it";
    EXPECT_EQ(PixelColour(image, 12, 12), std::uint32_t{clLime}) << "the polygon lies over the fill before it";
}

TEST(QtSurfaceBitmapTest, ABitmapShowsWhatWasDrawnOnItWhileItsCanvasIsOpen)
{
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    bitmap.Canvas().Brush().Color = clRed;
    bitmap.Canvas().Pen().Style = psClear;
    bitmap.Canvas().Ellipse(0, 0, 10, 10);
    EXPECT_EQ(PixelColour(bitmap.Image(), 5, 5), std::uint32_t{clRed});
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        QtSurface surface(target);
        TCanvas canvas;
        canvas.SetSurface(&surface);
        bitmap.Canvas().Brush().Color = clBlue;
        bitmap.Canvas().FillRect(TRect{0, 0, 5, 10});
        canvas.Draw(0, 0, bitmap);
        canvas.SetSurface(nullptr);
    }
    EXPECT_EQ(PixelColour(target, 2, 5), std::uint32_t{clBlue}) << "the copy takes the fill made just before it";
    EXPECT_EQ(PixelColour(target, 7, 5), std::uint32_t{clRed});
}

} // namespace
