#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/widgets/TPanel.h"

#include <gtest/gtest.h>

namespace {

// A flat panel in one colour, so that every pixel of it is that colour.
void MakeFlat(TPanel& panel, TColor color, int left, int top, int width, int height)
{
    panel.SetBevelOuter(TPanel::bvNone);
    panel.SetColor(color);
    panel.SetBounds(left, top, width, height);
}

TEST(WinControlShowTest, AControlWithoutParentIsShownAsAWindowWithItsChildren)
{
    TPanel window(nullptr);
    TPanel child(&window);
    child.SetParent(&window);
    EXPECT_FALSE(window.Showing()) << "a new control without parent is no window yet";
    window.Show();
    EXPECT_TRUE(window.Showing());
    EXPECT_TRUE(window.Widget()->isWindow());
    EXPECT_TRUE(child.Showing());
    window.Hide();
    EXPECT_FALSE(window.Visible());
    EXPECT_FALSE(child.Showing());
    window.Show();
    EXPECT_TRUE(child.Showing()) << "shown again, the same window comes back";
}

TEST(WinControlShowTest, AChildIsShownInItsParentAndStaysAChild)
{
    TPanel window(nullptr);
    TPanel child(&window);
    child.SetParent(&window);
    child.Hide();
    window.Show();
    EXPECT_FALSE(child.Showing());
    child.Show();
    EXPECT_TRUE(child.Showing());
    EXPECT_FALSE(child.Widget()->isWindow());
}

class WinControlPaintToTest : public testing::Test {
protected:
    WinControlPaintToTest()
    {
        MakeFlat(window, clRed, 0, 0, 30, 20);
        child.SetParent(&window);
        MakeFlat(child, clBlue, 10, 5, 8, 6);
        bitmap.SetSize(40, 30);
    }

    // The control's corner lands at (5, 4) of the bitmap.
    void ExpectPainted()
    {
        EXPECT_EQ(bitmap.Pixel(5, 4), clRed);
        EXPECT_EQ(bitmap.Pixel(5 + 29, 4 + 19), clRed);
        EXPECT_EQ(bitmap.Pixel(5 + 10, 4 + 5), clBlue) << "the child's corner";
        EXPECT_EQ(bitmap.Pixel(5 + 17, 4 + 10), clBlue);
        EXPECT_EQ(bitmap.Pixel(5 + 18, 4 + 10), clRed);
        EXPECT_EQ(bitmap.Pixel(4, 4), clWhite) << "nothing left of the control";
        EXPECT_EQ(bitmap.Pixel(5 + 30, 4), clWhite) << "nothing right of the control";
        EXPECT_EQ(bitmap.Pixel(5, 4 + 20), clWhite) << "nothing below the control";
    }

    TPanel window{nullptr};
    TPanel child{&window};
    TBitmap bitmap;
};

TEST_F(WinControlPaintToTest, DrawsAShownControlWithItsChildrenAtThePoint)
{
    window.Show();
    window.PaintTo(bitmap.Canvas(), 5, 4);
    ExpectPainted();
}

TEST_F(WinControlPaintToTest, DrawsAHiddenControlAlike)
{
    window.PaintTo(bitmap.Canvas(), 5, 4);
    ExpectPainted();
}

} // namespace
