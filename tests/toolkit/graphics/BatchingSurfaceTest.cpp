#include "support/TableRows.h"
#include "quolmes/toolkit/graphics/BatchingSurface_p.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/testing/RecordingSurface.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Red = 0xFFFF0000u;
const TBrush RedBrush{clRed, bsSolid};
const TPen NoOutline{psClear, clBlack, 1};

// A white image with a batching surface over the Qt surface on it.
class BatchingSurfaceTest : public testing::Test {
protected:
    BatchingSurfaceTest() { image.fill(Qt::white); }

    QImage image{20, 20, QImage::Format_RGB32};
    QtSurface device{image};
    std::unique_ptr<BatchingSurface> surface = std::make_unique<BatchingSurface>(device);
};

TEST_F(BatchingSurfaceTest, HoldsFillsBackUntilFlushed)
{
    surface->FillRect(TRect{0, 0, 10, 10}, RedBrush);
    surface->Ellipse(TRect{10, 10, 20, 20}, NoOutline, RedBrush);
    EXPECT_TRUE(surface->Holding());
    EXPECT_EQ(image.pixel(5, 5), White);
    surface->Flush();
    EXPECT_FALSE(surface->Holding());
    EXPECT_EQ(image.pixel(5, 5), Red);
    EXPECT_EQ(image.pixel(15, 15), Red);
}

TEST_F(BatchingSurfaceTest, DrawsWhatItHoldsWhenItEnds)
{
    surface->FillRect(TRect{0, 0, 10, 10}, RedBrush);
    surface.reset();
    EXPECT_EQ(image.pixel(5, 5), Red);
}

struct OperationCase {
    const char* name;
    std::function<void(BatchingSurface&)> operation;
    // Whether the operation draws the fills held back first.
    bool flushes;
};

class BatchingSurfaceOperationTest : public BatchingSurfaceTest, public testing::WithParamInterface<OperationCase> { };

// Everything that draws, clips or saves the state comes after the fills held back; measuring and
// palettes leave them held back.
TEST_P(BatchingSurfaceOperationTest, DrawsTheHeldFillsFirstWhereOrderMatters)
{
    surface->FillRect(TRect{0, 0, 4, 4}, RedBrush);
    GetParam().operation(*surface);
    EXPECT_EQ(surface->Holding(), !GetParam().flushes);
    EXPECT_EQ(image.pixel(1, 1), GetParam().flushes ? Red : White);
}

const QImage BlueImage = [] {
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    return blue;
}();

INSTANTIATE_TEST_SUITE_P(Operations, BatchingSurfaceOperationTest,
    testing::Values(OperationCase{"AnotherFill",
                        [](BatchingSurface& s) {
                            s.FillRect(TRect{10, 10, 12, 12}, RedBrush);
                        },
                        false},
        OperationCase{"AFilledEllipse",
            [](BatchingSurface& s) {
                s.Ellipse(TRect{10, 10, 16, 16}, NoOutline, RedBrush);
            },
            false},
        OperationCase{"AnOutlinedEllipse",
            [](BatchingSurface& s) {
                s.Ellipse(TRect{10, 10, 16, 16}, TPen{psSolid, clBlack, 1}, RedBrush);
            },
            true},
        OperationCase{"TextExtent", [](BatchingSurface& s) { s.TextExtent("Ab", TFont()); }, false},
        OperationCase{"MeasuringDrawText",
            [](BatchingSurface& s) {
                TRect rect{0, 0, 50, 50};
                s.DrawText(rect, "Ab", DT_CALCRECT, TFont(), TBrush{clWhite, bsClear});
            },
            false},
        OperationCase{"SelectPalette", [](BatchingSurface& s) { s.SelectPalette(0, false); }, false},
        OperationCase{"RealizePalette", [](BatchingSurface& s) { s.RealizePalette(); }, false},
        OperationCase{"DrawText",
            [](BatchingSurface& s) {
                TRect rect{10, 10, 20, 20};
                s.DrawText(rect, "Ab", 0, TFont(), TBrush{clWhite, bsClear});
            },
            true},
        OperationCase{"TextOut",
            [](BatchingSurface& s) {
                s.TextOut(10, 10, "Ab", TFont(), TBrush{clWhite, bsClear});
            },
            true},
        OperationCase{"Polygon",
            [](BatchingSurface& s) {
                s.Polygon({TPoint{10, 10}, TPoint{15, 10}, TPoint{15, 15}}, TPen{psSolid, clBlack, 1}, RedBrush);
            },
            true},
        OperationCase{"DrawImage",
            [](BatchingSurface& s) {
                s.DrawImage(TRect{10, 10, 14, 14}, BlueImage);
            },
            true},
        OperationCase{"DrawBitmap",
            [](BatchingSurface& s) {
                TBitmap bitmap;
                bitmap.SetSize(2, 2);
                s.DrawBitmap(10, 10, bitmap, cmSrcCopy);
            },
            true},
        OperationCase{"IntersectClipRect",
            [](BatchingSurface& s) {
                s.IntersectClipRect(TRect{10, 10, 20, 20});
            },
            true},
        OperationCase{"SaveState", [](BatchingSurface& s) { s.SaveState(); }, true},
        OperationCase{"RestoreState",
            [](BatchingSurface& s) {
                s.SaveState();
                s.FillRect(TRect{0, 0, 4, 4}, RedBrush);
                s.RestoreState();
            },
            true}),
    RowName());

TEST_F(BatchingSurfaceTest, AFillDrawnBeforeAnImageStaysBeneathIt)
{
    surface->FillRect(TRect{0, 0, 8, 8}, RedBrush);
    surface->DrawImage(TRect{0, 0, 4, 4}, BlueImage);
    surface->Flush();
    EXPECT_EQ(image.pixel(1, 1), QColor(Qt::blue).rgb());
    EXPECT_EQ(image.pixel(6, 6), Red);
}

TEST_F(BatchingSurfaceTest, AFillBelongsToTheClipItWasMadeUnder)
{
    surface->FillRect(TRect{0, 0, 20, 20}, RedBrush);
    surface->IntersectClipRect(TRect{0, 0, 5, 5});
    surface->Flush();
    EXPECT_EQ(image.pixel(15, 15), Red) << "the later clip does not cut the earlier fill";
}

// Gathered or drawn one by one, overlapping fills and ellipses give the same pixels.
TEST_F(BatchingSurfaceTest, GivesThePixelsOfTheShapesDrawnOneByOne)
{
    QImage alone(20, 20, QImage::Format_RGB32);
    alone.fill(Qt::white);
    QtSurface oneByOne(alone);
    const std::vector<std::pair<TRect, TColor>> shapes = {{TRect{0, 0, 20, 20}, clNavy}, {TRect{2, 3, 17, 19}, clRed},
        {TRect{5, 1, 12, 9}, clLime}, {TRect{4, 4, 9, 16}, clYellow}, {TRect{-3, 8, 7, 25}, clTeal}};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const auto& [box, colour] = shapes[i];
        for (Surface* target : {static_cast<Surface*>(surface.get()), static_cast<Surface*>(&oneByOne)}) {
            if (i % 2 == 0)
                target->FillRect(box, TBrush{colour, bsSolid});
            else
                target->Ellipse(box, NoOutline, TBrush{colour, bsSolid});
        }
    }
    surface->Flush();
    EXPECT_EQ(image, alone);
}

struct CanvasDrawingCase {
    const char* name;
    std::function<void(TCanvas&)> drawing;
};

// Bands, brushes and pens as a canvas hands them to its surface.
const std::vector<CanvasDrawingCase> CanvasDrawings = {
    {"SolidFill",
        [](TCanvas& canvas) {
            canvas.Brush() = TBrush{clRed, bsSolid};
            canvas.FillRect(TRect{2, 3, 15, 9});
        }},
    {"ClearFill",
        [](TCanvas& canvas) {
            canvas.Brush() = TBrush{clRed, bsClear};
            canvas.FillRect(TRect{2, 3, 15, 9});
        }},
    {"SystemAndPaletteColours",
        [](TCanvas& canvas) {
            canvas.Brush().Color = clBtnFace;
            canvas.FillRect(TRect{0, 0, 20, 10});
            canvas.Brush().Color = static_cast<TColor>(0x00406080 | PaletteRelativeFlag);
            canvas.FillRect(TRect{0, 10, 20, 20});
        }},
    {"EmptyFillBetweenBands",
        [](TCanvas& canvas) {
            canvas.Brush().Color = clNavy;
            canvas.FillRect(TRect{0, 0, 7, 20});
            canvas.Brush().Color = clRed;
            canvas.FillRect(TRect{7, 0, 7, 20});
            canvas.Brush().Color = clLime;
            canvas.FillRect(TRect{7, 0, 20, 20});
        }},
    {"BandsThenACrossingFill",
        [](TCanvas& canvas) {
            canvas.Brush().Color = clNavy;
            canvas.FillRect(TRect{0, 0, 20, 8});
            canvas.Brush().Color = clTeal;
            canvas.FillRect(TRect{0, 8, 20, 20});
            canvas.Brush().Color = clYellow;
            canvas.FillRect(TRect{4, 2, 11, 17});
        }},
    {"CirclesWithoutOutlines",
        [](TCanvas& canvas) {
            canvas.Pen().Style = psClear;
            canvas.Brush().Color = clNavy;
            canvas.Ellipse(-4, -4, 24, 24);
            canvas.Brush().Color = clRed;
            canvas.Ellipse(3, 3, 17, 17);
        }},
    {"EllipseWithAnOutline",
        [](TCanvas& canvas) {
            canvas.Brush().Color = clLime;
            canvas.Ellipse(2, 4, 18, 15);
        }},
    {"OutlineAlone",
        [](TCanvas& canvas) {
            canvas.Brush() = TBrush{clLime, bsClear};
            canvas.Pen() = TPen{psSolid, clRed, 2};
            canvas.Ellipse(2, 4, 18, 15);
        }},
};

class CanvasOverBatchingTest : public testing::TestWithParam<CanvasDrawingCase> { };

// A canvas calls a batching surface's fills and ellipses directly: they draw what the canvas
// draws one shape at a time on the Qt surface alone.
TEST_P(CanvasOverBatchingTest, DrawsWhatTheCanvasDrawsShapeByShape)
{
    QImage batched(20, 20, QImage::Format_RGB32);
    batched.fill(Qt::white);
    QImage alone = batched;
    {
        QtSurface device(batched);
        BatchingSurface surface(device);
        TCanvas canvas;
        canvas.SetSurface(&surface);
        GetParam().drawing(canvas);
        surface.Flush();
    }
    {
        QtSurface oneByOne(alone);
        TCanvas canvas;
        canvas.SetSurface(&oneByOne);
        GetParam().drawing(canvas);
    }
    EXPECT_EQ(batched, alone);
}

INSTANTIATE_TEST_SUITE_P(Rows, CanvasOverBatchingTest, testing::ValuesIn(CanvasDrawings), RowName());

TEST_F(BatchingSurfaceTest, ACanvasBoundElsewhereSendsItNothingMore)
{
    TCanvas canvas;
    canvas.SetSurface(surface.get());
    RecordingSurface recording;
    canvas.SetSurface(&recording);
    canvas.FillRect(TRect{0, 0, 4, 4});
    canvas.Ellipse(0, 0, 4, 4);
    EXPECT_FALSE(surface->Holding());
    EXPECT_EQ(recording.Operations().size(), 2u);
}

} // namespace
