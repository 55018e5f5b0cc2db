#include "support/TableRows.h"
#include "quolmes/toolkit/graphics/BatchingSurface_p.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/SpanRasterizer_p.h"
#include "quolmes/toolkit/graphics/Stripes_p.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

struct Fill {
    TRect rect;
    std::uint32_t pixel;
};

struct StripeCase {
    const char* name;
    std::vector<Fill> fills;
};

// Bands as the gradients draw them, with and without the white a new bitmap starts with, and sets
// that only partly cover the pixels, overlap or reach beyond them.
const std::vector<StripeCase> StripeCases = {
    {"RowsOverWhite",
        {{{0, 0, 13, 11}, 0xFFFFFFFF}, {{0, 0, 13, 3}, 0xFF000001}, {{0, 3, 13, 5}, 0xFF000002},
            {{0, 5, 13, 8}, 0xFF000003}, {{0, 8, 13, 11}, 0xFF000004}}},
    {"ColumnsOverWhite",
        {{{0, 0, 13, 11}, 0xFFFFFFFF}, {{0, 0, 1, 11}, 0xFF000001}, {{1, 0, 2, 11}, 0xFF000002},
            {{2, 0, 7, 11}, 0xFF000003}, {{7, 0, 13, 11}, 0xFF000004}}},
    {"RowsAlone", {{{0, 0, 13, 4}, 0xFF000001}, {{0, 4, 13, 9}, 0xFF000002}, {{0, 9, 13, 11}, 0xFF000003}}},
    {"ColumnsAlone", {{{0, 0, 6, 11}, 0xFF000001}, {{6, 0, 7, 11}, 0xFF000002}, {{7, 0, 13, 11}, 0xFF000003}}},
    {"OneFill", {{{2, 1, 9, 7}, 0xFF000001}}},
    {"RowsWithAGap", {{{2, 0, 9, 3}, 0xFF000001}, {{2, 5, 9, 8}, 0xFF000002}}},
    {"ColumnsWithAGap", {{{0, 2, 3, 9}, 0xFF000001}, {{5, 2, 8, 9}, 0xFF000002}, {{8, 2, 9, 9}, 0xFF000001}}},
    {"LaterRowsOverEarlier", {{{1, 0, 12, 8}, 0xFF000001}, {{1, 2, 12, 5}, 0xFF000002}, {{1, 4, 12, 11}, 0xFF000003}}},
    {"LaterColumnsOverEarlier",
        {{{0, 1, 9, 10}, 0xFF000001}, {{3, 1, 6, 10}, 0xFF000002}, {{5, 1, 13, 10}, 0xFF000003}}},
    {"BeyondTheArea", {{{-4, -3, 20, 2}, 0xFF000001}, {{-4, 2, 20, 30}, 0xFF000002}}},
    {"ColumnsBeyondTheArea", {{{-5, -2, 4, 15}, 0xFF000001}, {{4, -2, 30, 15}, 0xFF000002}}},
    {"OutsideTheArea", {{{20, 0, 30, 5}, 0xFF000001}, {{20, 5, 30, 9}, 0xFF000002}}},
    // Columns side by side over fills that they cover, or that reach beyond them.
    {"ColumnsOverAWiderFill", {{{0, 0, 13, 11}, 0xFFFFFFFF}, {{2, 0, 5, 11}, 0xFF000001}, {{5, 0, 9, 11}, 0xFF000002}}},
    {"ColumnsOverANarrowerFill",
        {{{4, 0, 6, 11}, 0xFF000001}, {{1, 0, 5, 11}, 0xFF000002}, {{5, 0, 12, 11}, 0xFF000003}}},
    // Narrow bands that end short of the right edge, and that begin right of the left edge.
    {"NarrowColumnsShortOfTheRight",
        {{{0, 2, 2, 9}, 0xFF000001}, {{2, 2, 4, 9}, 0xFF000002}, {{4, 2, 6, 9}, 0xFF000003}}},
    {"NarrowColumnsFromTheMiddle", {{{5, 0, 7, 11}, 0xFF000001}, {{7, 0, 9, 11}, 0xFF000002}}},
};

struct AreaCase {
    const char* name;
    TRect area;
};

const std::vector<AreaCase> Areas = {
    {"Whole", {0, 0, 13, 11}},
    {"Inner", {2, 3, 10, 7}},
    {"OneRow", {0, 4, 13, 5}},
    {"OneColumn", {6, 0, 7, 11}},
    {"Shifted", {-2, -1, 11, 9}},
};

// The pixels of area after a rasteriser wrote into a buffer of marked pixels.
template <typename Shapes>
std::pair<std::vector<std::uint32_t>, bool> Written(
    const Shapes& shapes, const TRect& area, std::optional<std::uint32_t> uncovered)
{
    const int stride = area.Width() + 3;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride * area.Height()), 0x12345678u);
    const bool whole = shapes.Rasterize(area, pixels.data(), stride, uncovered);
    return {pixels, whole};
}

class StripesTest : public testing::TestWithParam<StripeCase> { };

// The span rasteriser, drawing the same fills one over the other, is the rule the stripes keep.
TEST_P(StripesTest, GiveThePixelsOfTheGeneralRasteriser)
{
    Stripes stripes;
    SpanRasterizer shapes;
    for (const Fill& fill : GetParam().fills) {
        ASSERT_TRUE(stripes.Add(fill.rect, fill.pixel));
        shapes.AddRect(fill.rect, fill.pixel);
    }
    EXPECT_EQ(stripes.Bounds(), shapes.Bounds());
    for (const AreaCase& area : Areas) {
        for (const std::optional<std::uint32_t> uncovered :
            {std::optional<std::uint32_t>{}, std::optional{0xFF00FF00u}}) {
            EXPECT_EQ(Written(stripes, area.area, uncovered), Written(shapes, area.area, uncovered))
                << area.name << (uncovered ? " with the uncovered pixels set" : " with the uncovered pixels kept");
            EXPECT_EQ(
                Written(stripes.Moved(3, -2), area.area, uncovered), Written(shapes.Moved(3, -2), area.area, uncovered))
                << area.name << " moved";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StripesTest, testing::ValuesIn(StripeCases), RowName());

TEST(StripesAddTest, RefusesAFillThatSpansNeitherTheSameColumnsNorTheSameRows)
{
    Stripes stripes;
    EXPECT_TRUE(stripes.Add(TRect{0, 0, 10, 3}, 1));
    EXPECT_TRUE(stripes.Add(TRect{0, 3, 10, 5}, 2));
    EXPECT_FALSE(stripes.Add(TRect{0, 5, 9, 8}, 3));
    EXPECT_FALSE(stripes.Add(TRect{0, 0, 3, 3}, 3)) << "the first fill's rows no longer make stripes after a row band";
    EXPECT_TRUE(stripes.Add(TRect{4, 4, 4, 9}, 3)) << "an empty fill covers nothing";
    EXPECT_EQ(stripes.Bounds(), (TRect{0, 0, 10, 5}));
}

struct SequenceCase {
    const char* name;
    // Fills and ellipses in drawing order; true marks an ellipse.
    std::vector<std::pair<Fill, bool>> shapes;
};

class BatchedStripesTest : public testing::TestWithParam<SequenceCase> { };

// Stripes that a later shape does not fit are handed on to the general shapes in their order.
TEST_P(BatchedStripesTest, GiveThePixelsOfTheShapesDrawnOneByOne)
{
    QImage batched(16, 12, QImage::Format_RGB32);
    batched.fill(Qt::white);
    QImage alone = batched;
    {
        QtSurface device(batched);
        BatchingSurface surface(device);
        QtSurface oneByOne(alone);
        for (const auto& [fill, ellipse] : GetParam().shapes) {
            const TBrush brush{static_cast<TColor>(fill.pixel), bsSolid};
            for (Surface* target : {static_cast<Surface*>(&surface), static_cast<Surface*>(&oneByOne)}) {
                if (ellipse)
                    target->Ellipse(fill.rect, TPen{psClear, clBlack, 1}, brush);
                else
                    target->FillRect(fill.rect, brush);
            }
        }
        surface.Flush();
    }
    EXPECT_EQ(batched, alone);
}

INSTANTIATE_TEST_SUITE_P(Rows, BatchedStripesTest,
    testing::Values(SequenceCase{"RowsThenACrossingFill",
                        {{{{0, 0, 16, 6}, 0x0000FF}, false}, {{{0, 6, 16, 12}, 0x00FF00}, false},
                            {{{3, 2, 9, 10}, 0xFF0000}, false}, {{{0, 8, 16, 10}, 0x00FFFF}, false}}},
        SequenceCase{"ColumnsThenAnEllipse",
            {{{{0, 0, 5, 12}, 0x0000FF}, false}, {{{5, 0, 16, 12}, 0x00FF00}, false},
                {{{2, 1, 14, 11}, 0xFF0000}, true}, {{{4, 0, 7, 12}, 0x808080}, false}}},
        SequenceCase{"AnEllipseThenRows",
            {{{{1, 1, 15, 11}, 0xFF0000}, true}, {{{0, 0, 16, 4}, 0x0000FF}, false},
                {{{0, 4, 16, 12}, 0x00FF00}, false}}}),
    RowName());

} // namespace
