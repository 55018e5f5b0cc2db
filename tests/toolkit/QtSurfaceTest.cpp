#include "support/ImageCanvas.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr QRgb White = ImageCanvas::White;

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
    std::string name;
    TRect rect;
};

void PrintTo(const FillCase& row, std::ostream* out)
{
    *out << row.name;
}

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
    [](const testing::TestParamInfo<FillCase>& row) { return row.param.name; });

struct ColourCase {
    std::string name;
    TColor colour;
    std::uint32_t drawn;
};

void PrintTo(const ColourCase& row, std::ostream* out)
{
    *out << row.name;
}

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
    [](const testing::TestParamInfo<ColourCase>& row) { return row.param.name; });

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
    std::string name;
    TCopyMode mode;
    std::uint32_t expected;
};

void PrintTo(const CopyModeCase& row, std::ostream* out)
{
    *out << row.name;
}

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
    [](const testing::TestParamInfo<CopyModeCase>& row) { return row.param.name; });

} // namespace
