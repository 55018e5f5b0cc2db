#include "support/TableRows.h"

#include "quolmes/controls/FountainFill.h"
#include "quolmes/toolkit/base/MulDiv.h"
#include "quolmes/toolkit/graphics/BatchingSurface_p.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/testing/RecordingSurface.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

constexpr QRgb Background = 0xFF123456u;

// One channel a fraction index / divisor of the way from one value to another, rounded to nearest
// with halves away from zero.
int Between(int from, int to, int index, int divisor)
{
    return from + static_cast<int>(std::round(index * (to - from) / static_cast<double>(divisor)));
}

// The image a gradient of stripes gives by the rule the bands have always been drawn by: band i
// covers i / steps to (i + 1) / steps of the side, rounded, in the colour i / (steps - 1) of the
// way along the ramp, each band drawn over the one before; one colour when there is one step.
QImage ModelImage(int width, int height, int steps, bool horizontal, QRgb from, QRgb to, const TRect& clip)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Background);
    const int side = horizontal ? height : width;
    for (int i = 0; i < steps; ++i) {
        const QRgb colour = steps < 2
            ? from
            : qRgb(Between(qRed(from), qRed(to), i, steps - 1), Between(qGreen(from), qGreen(to), i, steps - 1),
                  Between(qBlue(from), qBlue(to), i, steps - 1));
        const int first = steps < 2 ? 0 : static_cast<int>(std::round(i * side / static_cast<double>(steps)));
        const int last = steps < 2 ? side : static_cast<int>(std::round((i + 1) * side / static_cast<double>(steps)));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int along = horizontal ? y : x;
                if (along >= first && along < last && x >= clip.Left && x < clip.Right && y >= clip.Top &&
                    y < clip.Bottom)
                    image.setPixel(x, y, colour);
            }
        }
    }
    return image;
}

struct StripeSizeCase {
    const char* name;
    std::int16_t width, height;
};

// The main window's panels, bands of no pixel or one, and odd sides.
const std::vector<StripeSizeCase> StripeSizes = {
    {"MainWindowPanel", 182, 211},
    {"MoreBandsThanPixels", 7, 3},
    {"OnePixelPerBand", 255, 255},
    {"OneRow", 13, 1},
    {"OneColumn", 1, 13},
    {"OddSides", 37, 23},
};

class FountainStripesTest : public testing::TestWithParam<StripeSizeCase> { };

// Directly and off screen, on the paint cycle's batching surface and on a plain Qt surface, with
// and without a clip, the stripes are exactly the pixels of the bands drawn one by one.
TEST_P(FountainStripesTest, GivesThePixelsOfTheBandsDrawnOneByOne)
{
    const StripeSizeCase& size = GetParam();
    const TColor from = 0x80E010;
    const TColor to = 0x8020F0;
    const QRgb fromPixel = qRgb(0x10, 0xE0, 0x80);
    const QRgb toPixel = qRgb(0xF0, 0x20, 0x80);
    const TRect whole{0, 0, size.width, size.height};
    const TRect inner{1, 1, size.width - 2, size.height - 1};
    for (const std::int16_t steps : {std::int16_t{1}, std::int16_t{2}, std::int16_t{66}, std::int16_t{255}}) {
        const HPALETTE palette = CreateFountainPalette(from, to, steps);
        for (const TFountainStyle style : {TFountainFill::fsHorizontal, TFountainFill::fsVertical}) {
            for (const bool drawOnScreen : {false, true}) {
                for (const bool batched : {true, false}) {
                    for (const std::optional<TRect> clip : {std::optional<TRect>{}, std::optional{inner}}) {
                        SCOPED_TRACE(std::to_string(steps) + " steps, " +
                            (style == TFountainFill::fsHorizontal ? "horizontal, " : "vertical, ") +
                            (drawOnScreen ? "direct, " : "off screen, ") + (batched ? "batched" : "plain") +
                            (clip ? ", clipped" : ""));
                        QImage image(size.width, size.height, QImage::Format_RGB32);
                        image.fill(Background);
                        {
                            QtSurface device(image);
                            BatchingSurface surface(device);
                            TCanvas canvas;
                            canvas.SetSurface(batched ? static_cast<Surface*>(&surface) : &device);
                            if (clip)
                                canvas.IntersectClipRect(*clip);
                            PaintFountain(
                                canvas, from, to, steps, style, size.width, size.height, palette, drawOnScreen);
                            surface.Flush();
                        }
                        const QImage expected = ModelImage(size.width, size.height, steps,
                            style == TFountainFill::fsHorizontal, fromPixel, toPixel, clip.value_or(whole));
                        EXPECT_EQ(image, expected);
                    }
                }
            }
        }
        if (palette != 0)
            DeleteObject(palette);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FountainStripesTest, testing::ValuesIn(StripeSizes), RowName());

struct RampCase {
    const char* name;
    std::int16_t width, height;
    TColor from, to;
};

class FountainBandStepsTest : public testing::TestWithParam<RampCase> { };

// For every number of steps the bands are MulDiv's edges and FountainColor's colours, as worked
// out for each band on its own.
TEST_P(FountainBandStepsTest, BandsAreTheEdgesAndColoursOfEachBandWorkedOutAlone)
{
    const RampCase& row = GetParam();
    for (const TFountainStyle style : {TFountainFill::fsHorizontal, TFountainFill::fsVertical}) {
        for (int steps = 2; steps <= TFountainFill::MaxSteps; ++steps) {
            const auto count = static_cast<std::int16_t>(steps);
            RecordingSurface surface;
            TCanvas canvas;
            canvas.SetSurface(&surface);
            DrawFountain(canvas, row.from, row.to, count, style, row.width, row.height, 0);
            const std::vector<FillRectOp> fills = surface.OperationsOf<FillRectOp>();
            ASSERT_EQ(fills.size(), static_cast<std::size_t>(steps));
            const std::int16_t side = style == TFountainFill::fsHorizontal ? row.height : row.width;
            for (std::int16_t i = 0; i < count; ++i) {
                const int first = MulDiv(i, side, count);
                const int last = MulDiv(static_cast<std::int16_t>(i + 1), side, count);
                const TRect band = style == TFountainFill::fsHorizontal ? TRect{0, first, row.width, last}
                                                                        : TRect{first, 0, last, row.height};
                const FillRectOp& fill = fills[static_cast<std::size_t>(i)];
                ASSERT_EQ(fill.rect, band) << steps << " steps, band " << i;
                ASSERT_EQ(fill.brush.Color,
                    static_cast<TColor>(FountainColor(ColorToRGB(row.from), ColorToRGB(row.to), count, i)))
                    << steps << " steps, band " << i;
            }
        }
    }
}

// The circles' colours are stepped the same way.
TEST_P(FountainBandStepsTest, CirclesAreTheColoursOfEachBandWorkedOutAlone)
{
    const RampCase& row = GetParam();
    for (int steps = 2; steps <= TFountainFill::MaxSteps; ++steps) {
        const auto count = static_cast<std::int16_t>(steps);
        RecordingSurface surface;
        TCanvas canvas;
        canvas.SetSurface(&surface);
        DrawFountain(canvas, row.from, row.to, count, TFountainFill::fsCircular, row.width, row.height, 0);
        const std::vector<EllipseOp> circles = surface.OperationsOf<EllipseOp>();
        ASSERT_EQ(circles.size(), static_cast<std::size_t>(steps));
        for (std::int16_t i = 0; i < count; ++i)
            ASSERT_EQ(circles[static_cast<std::size_t>(i)].brush.Color,
                static_cast<TColor>(FountainColor(ColorToRGB(row.from), ColorToRGB(row.to), count, i)))
                << steps << " steps, circle " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FountainBandStepsTest,
    testing::Values(RampCase{"MainWindowPanel", 182, 211, clBlack, 0xC0C0C0},
        RampCase{"FallingAndRisingChannels", 1920, 1080, 0x00FF10, 0xFF0080},
        RampCase{"NoPixels", 0, 0, clWhite, clBlack}, RampCase{"NegativeSides", -37, -5, 0x102030, 0x302010},
        RampCase{"LargestSides", 32767, 32767, 0xFFFFFF, 0x000001}),
    RowName());

} // namespace
