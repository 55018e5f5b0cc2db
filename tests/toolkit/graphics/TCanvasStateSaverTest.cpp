#include "quolmes/toolkit/graphics/TCanvasStateSaver.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/testing/RecordingSurface.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quolmes;

namespace {

class TCanvasStateSaverTest : public testing::Test {
protected:
    TCanvasStateSaverTest()
    {
        canvas.SetSurface(&surface);
        canvas.Pen() = TPen{psDot, clMaroon, 3};
        canvas.Brush() = TBrush{clBtnFace, bsClear};
        canvas.Font().SetName("Arial");
        canvas.Font().SetHeight(-17);
        canvas.Font().SetColor(clTeal);
        canvas.SetCopyMode(cmSrcInvert);
    }

    // Changes every part of the state, the font by a turned handle as a rotated text does.
    void ChangeEverything()
    {
        canvas.Pen() = TPen{psClear, clRed, 1};
        canvas.Brush() = TBrush{clLime, bsSolid};
        canvas.Font().SetColor(clYellow);
        TLogFont turned = canvas.Font().LogFont();
        turned.lfEscapement = 900;
        turned.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        canvas.Font().SetHandle(CreateFontIndirect(turned));
        canvas.SetCopyMode(cmSrcCopy);
        canvas.FillRect(TRect{0, 0, 4, 4});
    }

    void ExpectTheFirstState() const
    {
        EXPECT_EQ(canvas.Pen(), (TPen{psDot, clMaroon, 3}));
        EXPECT_EQ(canvas.Brush(), (TBrush{clBtnFace, bsClear}));
        EXPECT_EQ(canvas.Font().Name(), "Arial");
        EXPECT_EQ(canvas.Font().Height(), -17);
        EXPECT_EQ(canvas.Font().Color(), clTeal);
        EXPECT_EQ(canvas.Font().LogFont().lfEscapement, 0);
        EXPECT_EQ(canvas.Font().LogFont().lfOutPrecision, OUT_DEFAULT_PRECIS);
        EXPECT_EQ(canvas.CopyMode(), cmSrcInvert);
    }

    RecordingSurface surface;
    TCanvas canvas;
};

TEST_F(TCanvasStateSaverTest, GivesPenBrushFontAndCopyModeBackAtTheEndOfItsScope)
{
    const int fonts = LiveFontCount();
    {
        const TCanvasStateSaver saver(canvas);
        ChangeEverything();
        EXPECT_EQ(canvas.Font().LogFont().lfEscapement, 900);
    }
    ExpectTheFirstState();
    EXPECT_EQ(LiveFontCount(), fonts) << "the turned font object is released";
    EXPECT_EQ(surface.Operations(), (std::vector<SurfaceOp>{FillRectOp{{0, 0, 4, 4}, {clLime, bsSolid}}}))
        << "saving and restoring sends nothing to the surface";
}

TEST_F(TCanvasStateSaverTest, GivesTheStateBackWhenThePaintFails)
{
    EXPECT_THROW(
        {
            const TCanvasStateSaver saver(canvas);
            ChangeEverything();
            throw std::runtime_error("the paint failed");
        },
        std::runtime_error);
    ExpectTheFirstState();
}

TEST_F(TCanvasStateSaverTest, NestedSaversEachGiveBackTheirOwnState)
{
    {
        const TCanvasStateSaver outer(canvas);
        canvas.Brush().Color = clNavy;
        {
            const TCanvasStateSaver inner(canvas);
            ChangeEverything();
        }
        EXPECT_EQ(canvas.Brush(), (TBrush{clNavy, bsClear}));
        EXPECT_EQ(canvas.Pen(), (TPen{psDot, clMaroon, 3}));
    }
    ExpectTheFirstState();
}

} // namespace
