#include "support/TableRows.h"

#include "quolmes/controls/FountainFill.h"
#include "quolmes/toolkit/graphics/BatchingSurface_p.h"
#include "quolmes/toolkit/graphics/CircleStack_p.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace quolmes;

// The circles of a circular gradient handed over at once, as a batching surface hands them on,
// give exactly the pixels of the same circles drawn one by one on the plain Qt surface, which
// rasterises each alone by the general rule. The sizes reach the corners of the layout: a pixel
// wide or high, far more bands than pixels, a diagonal beyond the 16-bit diameter, where the
// outermost circle leaves the corners bare. Every instruction set the stack is built for that
// the processor runs writes them.
namespace {

using tablerows::PrintTo;

struct SizeCase {
    const char* name;
    int width, height, steps;
};

const SizeCase Sizes[] = {
    {"MainWindowPanel", 182, 211, 66},
    {"EvenSquare", 40, 40, 20},
    {"OddSquare", 41, 41, 20},
    {"OddSides", 181, 97, 100},
    {"TwoBands", 33, 18, 2},
    {"OneColumn", 1, 300, 37},
    {"OneRow", 300, 1, 37},
    {"OnePixel", 1, 1, 5},
    {"MoreBandsThanPixels", 10, 7, 255},
    {"SmallWithMostBands", 23, 30, 255},
    {"VeryWide", 2000, 3, 255},
    {"VeryTall", 3, 2000, 255},
    {"DiagonalBeyondSixteenBits", 32767, 3, 255},
    {"TallBeyondSixteenBits", 3, 32767, 255},
    {"LargeOddSquare", 301, 301, 255},
    {"LargeEvenTall", 200, 333, 255},
};

// A clip set on the painter before the gradient is drawn; an empty list clips nothing.
struct ClipCase {
    const char* name;
    std::function<std::vector<QRect>(int width, int height)> rects;
};

const ClipCase Clips[] = {
    {"NoClip", [](int, int) { return std::vector<QRect>{}; }},
    {"Inside", [](int w, int h) { return std::vector<QRect>{QRect(w / 4, h / 3, w / 2 + 1, h / 2 + 1)}; }},
    {"HangingOver", [](int w, int h) { return std::vector<QRect>{QRect(w / 2, -5, w, h / 2 + 6)}; }},
    {"TwoParts",
        [](int w, int h) {
            return std::vector<QRect>{QRect(0, 0, w / 3 + 1, h / 3 + 1), QRect(w / 2, h / 2, w, h)};
        }},
    {"Empty", [](int w, int h) { return std::vector<QRect>{QRect(w + 1, h + 1, 3, 3)}; }},
    // Rows above the centre and the rows below it share their circles' widths: clips that keep one
    // side only, or that keep the mirror of some rows only, or only the rows at the centre.
    {"TopHalf", [](int w, int h) { return std::vector<QRect>{QRect(0, 0, w, h / 2)}; }},
    {"BottomHalf", [](int w, int h) { return std::vector<QRect>{QRect(0, h / 2, w, h - h / 2)}; }},
    {"FewRowsAboveTheCentre", [](int w, int h) { return std::vector<QRect>{QRect(0, h / 2 - 2, w, h)}; }},
    {"FewRowsBelowTheCentre", [](int w, int h) { return std::vector<QRect>{QRect(w / 3, 0, w, h / 2 + 3)}; }},
    {"CentreRow", [](int w, int h) { return std::vector<QRect>{QRect(0, h / 2, w, 1)}; }},
    {"RowAboveTheCentre", [](int w, int h) { return std::vector<QRect>{QRect(0, h / 2 - 1, w, 1)}; }},
    {"CentreRows", [](int w, int h) { return std::vector<QRect>{QRect(w / 3, h / 2 - 1, w / 3 + 1, 3)}; }},
    {"LastRows", [](int w, int h) { return std::vector<QRect>{QRect(0, h - 2, w, 2)}; }},
    {"FirstRowAndLastRow",
        [](int w, int h) {
            return std::vector<QRect>{QRect(0, 0, w, 1), QRect(0, h - 1, w, 1)};
        }},
};

// The devices the surface reaches: an image it writes itself, and a pixmap it draws on through
// the painter, as on a widget, where uncovered pixels must stay as they were.
enum class Device { Image, Pixmap };

constexpr QRgb Untouched = 0xFF123456u;

QImage Paint(Device device, const SizeCase& size, const ClipCase& clip, bool palette, bool batched)
{
    const auto steps = static_cast<std::int16_t>(size.steps);
    const HPALETTE handle = palette ? CreateFountainPalette(clRed, clBlue, steps) : 0;
    const auto draw = [&](QPaintDevice& target) {
        QPainter painter(&target);
        const std::vector<QRect> rects = clip.rects(size.width, size.height);
        if (!rects.empty()) {
            QRegion region;
            for (const QRect& rect : rects)
                region += rect;
            painter.setClipRegion(region);
        }
        QtSurface plain(painter);
        BatchingSurface batching(plain);
        TCanvas canvas;
        canvas.SetSurface(batched ? static_cast<Surface*>(&batching) : static_cast<Surface*>(&plain));
        DrawFountain(canvas, clRed, clBlue, steps, TFountainFill::fsCircular, static_cast<std::int16_t>(size.width),
            static_cast<std::int16_t>(size.height), handle);
        batching.Flush();
        canvas.SetSurface(nullptr);
    };
    QImage result;
    if (device == Device::Image) {
        result = QImage(size.width, size.height, QImage::Format_RGB32);
        result.fill(Untouched);
        draw(result);
    } else {
        QPixmap pixmap(size.width, size.height);
        pixmap.fill(QColor::fromRgb(Untouched));
        draw(pixmap);
        result = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    }
    if (handle != 0)
        DeleteObject(handle);
    return result;
}

std::string FirstDifference(const QImage& actual, const QImage& expected)
{
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                    std::to_string(actual.pixel(x, y)) + " instead of " + std::to_string(expected.pixel(x, y));
        }
    }
    return {};
}

struct FormCase {
    const char* name;
    CircleStack::Form form;
};

const FormCase Forms[] = {
    {"Avx512", CircleStack::Form::Avx512},
    {"Avx2", CircleStack::Form::Avx2},
    {"Baseline", CircleStack::Form::Baseline},
};

class FountainStackTest : public testing::TestWithParam<std::tuple<SizeCase, FormCase>> {
protected:
    void TearDown() override { CircleStack::Use(Forms[0].form); }
};

TEST_P(FountainStackTest, GivesThePixelsOfTheCirclesDrawnOneByOne)
{
    const auto& [size, form] = GetParam();
    if (!CircleStack::Runs(form.form))
        GTEST_SKIP() << "the processor lacks " << form.name;
    CircleStack::Use(form.form);
    for (const Device device : {Device::Image, Device::Pixmap}) {
        for (const ClipCase& clip : Clips) {
            for (const bool palette : {false, true}) {
                SCOPED_TRACE(std::string(device == Device::Image ? "image, " : "pixmap, ") + clip.name +
                    (palette ? ", palette" : ", plain colours"));
                const QImage oneByOne = Paint(device, size, clip, palette, false);
                const QImage atOnce = Paint(device, size, clip, palette, true);
                ASSERT_EQ(FirstDifference(atOnce, oneByOne), "");
            }
        }
    }
}

struct SizeAndFormName {
    std::string operator()(const testing::TestParamInfo<FountainStackTest::ParamType>& row) const
    {
        return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
    }
};

INSTANTIATE_TEST_SUITE_P(SizesAndForms, FountainStackTest,
    testing::Combine(testing::ValuesIn(Sizes), testing::ValuesIn(Forms)), SizeAndFormName());

} // namespace
