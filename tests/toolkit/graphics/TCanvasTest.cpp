#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/base/Exception.h"
#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/testing/RecordingSurface.h"

#include <gtest/gtest.h>

using namespace quolmes;

namespace {

class TCanvasTest : public testing::Test {
protected:
    TCanvasTest() { canvas.SetSurface(&surface); }

    RecordingSurface surface;
    TCanvas canvas;
};

TEST_F(TCanvasTest, StartsWithASolidBlackPenASolidWhiteBrushAndPlainCopies)
{
    EXPECT_EQ(canvas.Pen(), (TPen{psSolid, clBlack, 1}));
    EXPECT_EQ(canvas.Brush(), (TBrush{clWhite, bsSolid}));
    EXPECT_EQ(canvas.CopyMode(), cmSrcCopy);
}

TEST_F(TCanvasTest, HandsTheSurfaceTheBrushColourExactlyAsGiven)
{
    for (const TColor colour : {clBtnFace, TColor{0x02808080}, clAqua}) {
        canvas.Brush().Color = colour;
        canvas.FillRect(TRect{1, 2, 3, 4});
    }
    EXPECT_EQ(surface.Operations(),
        (std::vector<SurfaceOp>{FillRectOp{{1, 2, 3, 4}, {clBtnFace, bsSolid}},
            FillRectOp{{1, 2, 3, 4}, {0x02808080, bsSolid}}, FillRectOp{{1, 2, 3, 4}, {clAqua, bsSolid}}}));
}

TEST_F(TCanvasTest, EllipseCarriesThePenAndTheBrush)
{
    canvas.Pen().Style = psClear;
    canvas.Brush() = TBrush{clNavy, bsSolid};
    canvas.Ellipse(-10, -10, 61, 61);
    EXPECT_EQ(surface.Operations(),
        (std::vector<SurfaceOp>{EllipseOp{{-10, -10, 61, 61}, {psClear, clBlack, 1}, {clNavy, bsSolid}}}));
}

TEST_F(TCanvasTest, DrawsABitmapAtItsSizeWithTheCopyMode)
{
    TBitmap bitmap;
    bitmap.SetSize(7, 5);
    canvas.SetCopyMode(cmSrcInvert);
    canvas.Draw(2, 3, bitmap);
    EXPECT_EQ(surface.Operations(), (std::vector<SurfaceOp>{DrawBitmapOp{2, 3, 7, 5, cmSrcInvert}}));
}

TEST_F(TCanvasTest, PaletteSelectionHandsBackThePaletteSelectedBefore)
{
    EXPECT_EQ(canvas.SelectPalette(12, false), DefaultPalette());
    EXPECT_EQ(canvas.SelectPalette(DefaultPalette(), true), 12);
    canvas.RealizePalette();
    EXPECT_EQ(surface.Operations(),
        (std::vector<SurfaceOp>{
            SelectPaletteOp{12, false}, SelectPaletteOp{DefaultPalette(), true}, RealizePaletteOp{}}));
}

TEST(TCanvasWithoutSurfaceTest, RefusesToDraw)
{
    TCanvas canvas;
    EXPECT_FALSE(canvas.HandleAllocated());
    EXPECT_THROW(canvas.FillRect(TRect{0, 0, 1, 1}), Exception);
    EXPECT_THROW(canvas.SelectPalette(0, false), Exception);
}

TEST(RecordingSurfaceTest, PrintsEachOperationReadably)
{
    EXPECT_EQ(ToString(FillRectOp{{0, 3, 182, 5}, {clBtnFace, bsSolid}}), "FillRect (0, 3, 182, 5) brush -16 bsSolid");
    EXPECT_EQ(ToString(EllipseOp{{-10, -10, 61, 61}, {psClear, clBlack, 1}, {0x02FFFFFF, bsSolid}}),
        "Ellipse (-10, -10, 61, 61) pen 0x00000000 psClear width 1 brush 0x02FFFFFF bsSolid");
    EXPECT_EQ(ToString(DrawBitmapOp{0, 0, 50, 50, cmSrcCopy}), "DrawBitmap at (0, 0) size 50 x 50 mode 0x00CC0020");
}

} // namespace
