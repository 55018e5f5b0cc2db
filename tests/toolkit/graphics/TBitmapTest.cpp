#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/base/EOutOfResources.h"
#include "quolmes/toolkit/graphics/TBitmap_p.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

using namespace quolmes;

namespace {

// Puts the default allocator back after a test replaced it.
class TBitmapTest : public testing::Test {
protected:
    void TearDown() override { SetBitmapImageAllocator({}); }
};

TEST_F(TBitmapTest, ANewBitmapIsEmptyAndTakesDrawingWithoutEffect)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    bitmap.Canvas().FillRect(TRect{0, 0, 10, 10});
    bitmap.SetWidth(30);
    EXPECT_TRUE(bitmap.Empty()) << "a bitmap without height holds no image";
    bitmap.SetHeight(-4);
    EXPECT_EQ(bitmap.Height(), 0);
}

TEST_F(TBitmapTest, HoldsAWhiteImageOfItsSizeThatItsCanvasDrawsOn)
{
    TBitmap bitmap;
    bitmap.SetWidth(6);
    bitmap.SetHeight(4);
    ASSERT_FALSE(bitmap.Empty());
    EXPECT_EQ(bitmap.Image().size(), QSize(6, 4));
    EXPECT_EQ(bitmap.Image().pixel(5, 3), 0xFFFFFFFFu);
    bitmap.Canvas().Brush().Color = clRed;
    bitmap.Canvas().FillRect(TRect{0, 0, 2, 1});
    EXPECT_EQ(bitmap.Image().pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(bitmap.Image().pixel(2, 0), 0xFFFFFFFFu);
}

TEST_F(TBitmapTest, PixelReadsTheColourAsRGBInsideTheImageAndNothingOutside)
{
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Pixel(0, 0), std::nullopt) << "an empty bitmap has no pixels";
    bitmap.SetSize(4, 3);
    bitmap.Canvas().Brush().Color = TColor{0x123456};
    bitmap.Canvas().FillRect(TRect{1, 1, 4, 3});
    EXPECT_EQ(bitmap.Pixel(3, 2), TColor{0x123456});
    EXPECT_EQ(bitmap.Pixel(0, 0), clWhite);
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{4, 0}, std::pair{0, 3}})
        EXPECT_EQ(bitmap.Pixel(x, y), std::nullopt) << x << ", " << y;
}

TEST_F(TBitmapTest, ResizingKeepsTheCanvasStateAndDrawsOnTheNewImage)
{
    TBitmap bitmap;
    bitmap.SetSize(3, 3);
    bitmap.Canvas().Brush().Color = clBlue;
    bitmap.SetSize(8, 2);
    bitmap.Canvas().FillRect(TRect{0, 0, 8, 2});
    EXPECT_EQ(bitmap.Image().pixel(7, 1), 0xFF0000FFu);
}

TEST_F(TBitmapTest, RaisesOutOfResourcesWhenNoImageCanBeMadeAndKeepsItsFormerImage)
{
    TBitmap bitmap;
    bitmap.SetSize(5, 5);
    SetBitmapImageAllocator([](int, int) { return QImage(); });
    EXPECT_THROW(bitmap.SetHeight(6), EOutOfResources);
    EXPECT_EQ(bitmap.Height(), 5);
    EXPECT_EQ(bitmap.Image().size(), QSize(5, 5));
    bitmap.Canvas().FillRect(TRect{0, 0, 5, 5});
}

TEST_F(TBitmapTest, TheSizingThatFirstNeedsAnImageIsTheOneThatFails)
{
    int requests = 0;
    SetBitmapImageAllocator([&requests](int, int) {
        ++requests;
        return QImage();
    });
    TBitmap bitmap;
    bitmap.SetWidth(182);
    EXPECT_EQ(requests, 0);
    EXPECT_THROW(bitmap.SetHeight(211), EOutOfResources);
    EXPECT_EQ(requests, 1);
}

TEST_F(TBitmapTest, AnImageOfTheWrongSizeCountsAsNone)
{
    SetBitmapImageAllocator([](int, int) { return QImage(1, 1, QImage::Format_RGB32); });
    TBitmap bitmap;
    EXPECT_THROW(bitmap.SetSize(4, 4), EOutOfResources);
}

TEST_F(TBitmapTest, RefusesImagesBeyondThePixelLimit)
{
    TBitmap bitmap;
    EXPECT_THROW(bitmap.SetSize(32767, 32767), EOutOfResources);
    EXPECT_THROW(bitmap.SetSize(8193, 8192), EOutOfResources) << "one row more than the limit allows";
    EXPECT_TRUE(bitmap.Empty());
}

TEST_F(TBitmapTest, OutOfResourcesIsAToolkitException)
{
    try {
        SetBitmapImageAllocator([](int, int) { return QImage(); });
        TBitmap bitmap;
        bitmap.SetSize(2, 2);
        FAIL() << "no error raised";
    } catch (const Exception& error) {
        EXPECT_NE(dynamic_cast<const EOutOfResources*>(&error), nullptr);
        EXPECT_STREQ(error.what(), "Out of resources: no bitmap of 2 x 2 pixels");
    }
}

TEST_F(TBitmapTest, CountsTheBitmapsAlive)
{
    const int before = TBitmap::LiveCount();
    {
        TBitmap first;
        TBitmap second;
        EXPECT_EQ(TBitmap::LiveCount(), before + 2);
    }
    EXPECT_EQ(TBitmap::LiveCount(), before);
}

} // namespace

namespace {

// A bitmap of the size of one just released takes its pixels again: it must still start white,
// whether the released one was painted through its canvas or written in place, and pixels that a
// copy of the image still shares are never handed on.
TEST_F(TBitmapTest, ABitmapOfAReleasedOnesSizeStartsWhiteAndLeavesCopiesAlone)
{
    const auto paintedRed = [](bool throughCanvas) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(7, 5);
        if (throughCanvas) {
            bitmap->Canvas().Brush().Color = clRed;
            bitmap->Canvas().FillRect(TRect{0, 0, 7, 5});
        }
        bitmap->Image();
        return bitmap;
    };
    for (const bool throughCanvas : {true, false}) {
        paintedRed(throughCanvas).reset();
        TBitmap next;
        next.SetSize(7, 5);
        EXPECT_EQ(next.Pixel(3, 2), std::optional<TColor>(clWhite)) << "through the canvas: " << throughCanvas;
        next.Canvas().Brush().Color = clBlue;
        next.Canvas().FillRect(TRect{0, 0, 7, 5});
        EXPECT_EQ(next.Pixel(6, 4), std::optional<TColor>(clBlue));
    }

    auto shared = paintedRed(true);
    const QImage copy = shared->Image();
    shared.reset();
    TBitmap next;
    next.SetSize(7, 5);
    next.Canvas().Brush().Color = clBlue;
    next.Canvas().FillRect(TRect{0, 0, 7, 5});
    next.Image();
    EXPECT_EQ(copy.pixel(3, 2), 0xFFFF0000u) << "the copy keeps its own pixels";
}

} // namespace
