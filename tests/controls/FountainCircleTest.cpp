#include "FountainFixtures.h"
#include "support/EllipseModel.h"
#include "support/TableRows.h"

#include "quolmes/toolkit/graphics/QtSurface_p.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using namespace quolmes;

// The pixels of circular gradients on every way the Qt surface draws them, checked pixel by pixel
// against a model of the circle rule: a pixel belongs to a band's circle exactly when its centre
// lies inside or on the circle inscribed in the band's box, and it shows the last band whose
// circle holds it. The boxes and colours come from the recorded operations, which the drawing
// surfaces must follow; the model shares no code with the surface's rasteriser.
namespace {

using tablerows::PrintTo;

struct Band {
    TRect box;
    std::uint32_t rgb;
};

// The bands as the control hands them to any surface.
std::vector<Band> RecordedBands(int width, int height, int steps)
{
    RecordingSurface surface;
    TCanvas canvas;
    canvas.SetSurface(&surface);
    DrawFountain(canvas, clRed, clBlue, static_cast<std::int16_t>(steps), TFountainFill::fsCircular,
        static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), 0);
    canvas.SetSurface(nullptr);
    std::vector<Band> bands;
    for (const EllipseOp& ellipse : surface.OperationsOf<EllipseOp>())
        bands.push_back(Band{ellipse.box, static_cast<std::uint32_t>(ellipse.brush.Color) & 0xFFFFFFu});
    return bands;
}

std::optional<std::uint32_t> ModelPixel(const std::vector<Band>& bands, int x, int y)
{
    for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
        if (CentreInEllipse(band->box, x, y))
            return band->rgb;
    }
    return std::nullopt;
}

std::uint32_t PixelRGB(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return static_cast<std::uint32_t>(qRed(pixel)) | static_cast<std::uint32_t>(qGreen(pixel)) << 8 |
        static_cast<std::uint32_t>(qBlue(pixel)) << 16;
}

// The ways a gradient reaches pixels: through the off-screen bitmap, straight onto an image, and
// through a painter on a device the surface cannot write itself, as on a widget.
enum class Path { OffScreen, DirectOnImage, DirectThroughPainter };

// A colour no band has, so that an unpainted pixel shows.
constexpr QRgb Untouched = 0xFF123456u;

QImage Paint(Path path, int width, int height, int steps)
{
    TFountainFill fill(nullptr);
    fill.SetBounds(0, 0, width, height);
    fill.SetStyle(TFountainFill::fsCircular);
    fill.SetSteps(steps);
    fill.SetFromColor(clRed);
    fill.SetToColor(clBlue);
    fill.SetDrawOnScreen(path != Path::OffScreen);
    if (path == Path::DirectThroughPainter) {
        QPixmap pixmap(width, height);
        pixmap.fill(QColor::fromRgb(Untouched));
        {
            QPainter painter(&pixmap);
            QtSurface surface(painter);
            fill.PaintTo(surface);
        }
        return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Untouched);
    {
        QtSurface surface(image);
        fill.PaintTo(surface);
    }
    return image;
}

// The first pixel whose colour differs from the model, or an empty text.
std::string FirstDifference(Path path, int width, int height, int steps)
{
    const std::vector<Band> bands = RecordedBands(width, height, steps);
    const QImage image = Paint(path, width, height, steps);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::optional<std::uint32_t> expected = ModelPixel(bands, x, y);
            if (!expected)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies in no circle";
            const std::uint32_t actual = PixelRGB(image, x, y);
            if (actual != *expected)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + std::to_string(actual) +
                    " instead of " + std::to_string(*expected);
        }
    }
    return {};
}

struct PathCase {
    const char* name;
    Path path;
};

const std::vector<PathCase> Paths = {
    {"OffScreen", Path::OffScreen},
    {"DirectOnImage", Path::DirectOnImage},
    {"DirectThroughPainter", Path::DirectThroughPainter},
};

class FountainCircleSizesTest : public testing::TestWithParam<PathCase> { };

TEST_P(FountainCircleSizesTest, EveryPixelOfEverySizeUpToFortyShowsItsBand)
{
    for (int width = 1; width <= 40; ++width) {
        for (int height = 1; height <= 40; ++height) {
            // Two bands, as few as a ramp has, and a count that varies with the size.
            for (const int steps : {2, 3 + (width * 7 + height * 3) % 40}) {
                const std::string difference = FirstDifference(GetParam().path, width, height, steps);
                ASSERT_EQ(difference, "") << width << " x " << height << ", " << steps << " bands";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, FountainCircleSizesTest, testing::ValuesIn(Paths), RowName());

struct LargeCase {
    const char* name;
    int width, height, steps;
};

class FountainLargeCircleTest : public testing::TestWithParam<std::tuple<LargeCase, PathCase>> { };

TEST_P(FountainLargeCircleTest, EveryPixelShowsItsBand)
{
    const auto& [size, path] = GetParam();
    EXPECT_EQ(FirstDifference(path.path, size.width, size.height, size.steps), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, FountainLargeCircleTest,
    testing::Combine(
        testing::Values(LargeCase{"MainWindowPanel", 182, 211, 66}, LargeCase{"TenByHundredTwenty", 10, 120, 2},
            LargeCase{"Wide", 400, 90, 255}, LargeCase{"OneColumn", 1, 500, 37}, LargeCase{"Screen", 640, 480, 255}),
        testing::ValuesIn(Paths)),
    [](const auto& row) { return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name; });

} // namespace
