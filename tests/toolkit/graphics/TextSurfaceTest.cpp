#include "support/ImageCanvas.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/testing/RecordingSurface.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace quolmes;

namespace {

// A white image with a canvas on it that draws dark text in a face that is installed.
class QtTextTest : public testing::Test, protected ImageCanvas {
protected:
    QtTextTest()
        : ImageCanvas(200, 120)
    {
        canvas.Font().SetName("MS Sans Serif");
        canvas.Font().SetHeight(-13);
        canvas.Font().SetColor(clBlack);
        canvas.Brush().Style = bsClear;
    }

    TRect Ink() const { return MarkedArea(); }
};

bool Within(const TRect& inner, const TRect& outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
        inner.Bottom <= outer.Bottom;
}

TEST_F(QtTextTest, TextInARectangleIsClippedToItUnlessNoClipIsGiven)
{
    TRect rect{10, 10, 60, 25};
    Draw([&](TCanvas& c) { c.DrawText(rect, "Elementary, my dear Watson", DT_LEFT); });
    const TRect clipped = Ink();
    ASSERT_FALSE(clipped.IsEmpty());
    EXPECT_TRUE(Within(clipped, TRect{10, 10, 60, 25})) << clipped;
    EXPECT_GT(clipped.Right, 55) << "the line runs on to the clip";

    image.fill(White);
    Draw([&](TCanvas& c) { c.DrawText(rect, "Elementary, my dear Watson", DT_LEFT | DT_NOCLIP); });
    EXPECT_GT(Ink().Right, 100);
}

TEST_F(QtTextTest, CalcRectMeasuresAndDrawsNothing)
{
    TRect rect{5, 5, 45, 5};
    int height = 0;
    TSize word;
    Draw([&](TCanvas& c) {
        height = c.DrawText(rect, "Version 1.0", DT_WORDBREAK | DT_CALCRECT);
        word = c.TextExtent("Version");
    });
    EXPECT_TRUE(Ink().IsEmpty());
    EXPECT_EQ(rect.Left, 5);
    EXPECT_EQ(rect.Top, 5);
    EXPECT_GT(word.cx, 40) << "the longer word is wider than the rectangle and stays whole";
    EXPECT_EQ(rect.Right, 5 + word.cx);
    EXPECT_EQ(height, 2 * word.cy);
    EXPECT_EQ(rect.Bottom, 5 + height);
}

TEST_F(QtTextTest, ASolidBrushFillsTheLinesAndAClearOneLeavesTheBackground)
{
    canvas.Brush() = TBrush{clRed, bsSolid};
    TRect rect{0, 0, 200, 100};
    TSize size;
    Draw([&](TCanvas& c) {
        c.DrawText(rect, "ab", DT_LEFT);
        size = c.TextExtent("ab");
    });
    const int width = size.cx;
    const int height = size.cy;
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000);
    EXPECT_EQ(image.pixel(width - 1, height - 1), 0xFFFF0000);
    EXPECT_EQ(image.pixel(width + 1, 0), White) << "only the text's cell is filled";
    EXPECT_EQ(image.pixel(0, height + 1), White);
}

TEST_F(QtTextTest, CentredAndRightAlignedLinesEndWhereTheyShould)
{
    TRect rect{0, 0, 200, 40};
    Draw([&](TCanvas& c) { c.DrawText(rect, "Close", DT_RIGHT); });
    const TRect right = Ink();
    EXPECT_GE(right.Right, 195);
    EXPECT_LE(right.Right, 200);
    image.fill(White);
    Draw([&](TCanvas& c) { c.DrawText(rect, "Close", DT_CENTER); });
    const TRect centre = Ink();
    EXPECT_NEAR(centre.Left + centre.Right, 200, 4);
}

TEST_F(QtTextTest, TheAccessKeyIsUnderlined)
{
    TRect rect{0, 0, 200, 40};
    Draw([&](TCanvas& c) { c.DrawText(rect, "&M", DT_LEFT); });
    const TRect marked = Ink();
    image.fill(White);
    Draw([&](TCanvas& c) { c.DrawText(rect, "M", DT_LEFT); });
    const TRect plain = Ink();
    EXPECT_GT(marked.Bottom, plain.Bottom) << "the underline lies below the letter";
}

TEST_F(QtTextTest, TextOutTurnsByTheEscapementAboutItsStart)
{
    TLogFont description = canvas.Font().LogFont();
    description.lfEscapement = 900;
    canvas.Font().SetHandle(CreateFontIndirect(description));
    int length = 0;
    Draw([&](TCanvas& c) {
        c.TextOut(50, 110, "What would");
        length = c.TextWidth("What would");
    });
    const TRect ink = Ink();
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GT(ink.Height(), 3 * ink.Width()) << "the line runs upwards";
    EXPECT_GE(ink.Left, 50) << "the tops of the letters face left, from the start";
    EXPECT_LE(ink.Bottom, 111);
    EXPECT_LE(ink.Height(), length);
}

TEST_F(QtTextTest, ATurnedFontMeasuresLikeTheStraightOne)
{
    TSize straight;
    TSize turned;
    Draw([&](TCanvas& c) {
        straight = c.TextExtent("What would your Quolmes say?");
        TLogFont description = c.Font().LogFont();
        description.lfEscapement = 300;
        c.Font().SetHandle(CreateFontIndirect(description));
        turned = c.TextExtent("What would your Quolmes say?");
    });
    EXPECT_EQ(turned, straight);
    EXPECT_GT(straight.cx, 100);
    EXPECT_GT(straight.cy, 10);
}

TEST_F(QtTextTest, TextOutDrawsEveryCharacterLiterally)
{
    Draw([&](TCanvas& c) { c.TextOut(0, 0, "&&"); });
    const int literal = Ink().Width();
    image.fill(White);
    TRect rect{0, 0, 200, 40};
    Draw([&](TCanvas& c) { c.DrawText(rect, "&&", DT_LEFT); });
    EXPECT_GT(literal, Ink().Width()) << "two ampersands where the rectangle shows one";
}

TEST_F(QtTextTest, APolygonIsFilledWithTheBrushAndOutlinedWithThePen)
{
    canvas.Brush() = TBrush{clRed, bsSolid};
    Draw([&](TCanvas& c) { c.Polygon({{20, 20}, {80, 20}, {80, 60}, {20, 60}}); });
    EXPECT_EQ(image.pixel(50, 40), 0xFFFF0000);
    EXPECT_EQ(image.pixel(20, 40), 0xFF000000) << "the initial pen outlines it in black";
    EXPECT_EQ(image.pixel(50, 20), 0xFF000000);
    EXPECT_EQ(image.pixel(10, 10), White);
    EXPECT_EQ(image.pixel(90, 70), White);
}

// The surface keeps the layouts and measurements of recent text; asked again with one thing
// changed, it must not hand out what it kept for the old one.
TEST_F(QtTextTest, TextMeasuredAgainFollowsEveryChangeOfWidthFlagsAndFont)
{
    const auto height = [this](int width, unsigned flags) {
        TRect rect{0, 0, width, 0};
        int result = 0;
        Draw([&](TCanvas& c) { result = c.DrawText(rect, "Version 1.0", flags | DT_CALCRECT); });
        return result;
    };
    const int line = height(200, DT_WORDBREAK);
    EXPECT_EQ(height(45, DT_WORDBREAK), 2 * line);
    EXPECT_EQ(height(200, DT_WORDBREAK), line);
    EXPECT_EQ(height(45, DT_WORDBREAK | DT_SINGLELINE), line);
    EXPECT_EQ(height(45, DT_WORDBREAK), 2 * line);

    TSize small;
    TSize large;
    TSize smallAgain;
    Draw([&](TCanvas& c) {
        small = c.TextExtent("Version");
        c.Font().SetHeight(-26);
        large = c.TextExtent("Version");
        c.Font().SetHeight(-13);
        smallAgain = c.TextExtent("Version");
    });
    EXPECT_GT(large.cx, small.cx);
    EXPECT_GT(large.cy, small.cy);
    EXPECT_EQ(smallAgain, small);
    canvas.Font().SetHeight(-26);
    EXPECT_GT(height(45, DT_WORDBREAK), 2 * line) << "the layout follows the font";
}

TEST_F(QtTextTest, ASurfaceOverANullImageStillMeasures)
{
    QImage none;
    QtSurface measuring(none);
    QtSurface drawing(image);
    EXPECT_FALSE(measuring.IsActive());
    EXPECT_EQ(measuring.TextExtent("Quolmes", canvas.Font()), drawing.TextExtent("Quolmes", canvas.Font()));
    EXPECT_GT(measuring.TextExtent("Quolmes", canvas.Font()).cx, 0);
}

TEST(RecordingTextTest, MeasuresWithItsFixedMetrics)
{
    RecordingSurface surface;
    TCanvas canvas;
    canvas.SetSurface(&surface);
    EXPECT_EQ(canvas.TextExtent("abc"), (TSize{30, 20}));
    surface.SetTextMetrics(7, 13);
    EXPECT_EQ(canvas.TextExtent("caf\xC3\xA9"), (TSize{28, 13})) << "characters, not bytes";
    EXPECT_EQ(canvas.TextExtent(""), (TSize{0, 13}));
}

TEST(RecordingTextTest, RecordsTextWithItsFontBrushAndLines)
{
    RecordingSurface surface;
    TCanvas canvas;
    canvas.SetSurface(&surface);
    canvas.Font().SetColor(clYellow);
    canvas.Brush().Style = bsClear;
    TRect rect{5, 6, 55, 100};
    EXPECT_EQ(canvas.DrawText(rect, "one two &three", DT_WORDBREAK | DT_RIGHT), 60);
    canvas.TextOut(3, 4, "x&y");
    canvas.Polygon({{1, 2}, {3, 4}, {5, 6}});
    const std::vector<SurfaceOp>& ops = surface.Operations();
    ASSERT_EQ(ops.size(), 3u);
    const auto& text = std::get<DrawTextOp>(ops[0]);
    EXPECT_EQ(text.rect, rect);
    EXPECT_EQ(text.fontColor, clYellow);
    EXPECT_EQ(text.brush.Style, bsClear);
    EXPECT_EQ(
        text.lines, (std::vector<RecordedLine>{{{25, 6}, "one", -1}, {{25, 26}, "two", -1}, {{5, 46}, "three", 0}}));
    EXPECT_EQ(std::get<TextOutOp>(ops[1]), (TextOutOp{3, 4, "x&y", canvas.Font().LogFont(), clYellow, canvas.Brush()}));
    EXPECT_EQ(std::get<PolygonOp>(ops[2]).points, (std::vector<TPoint>{{1, 2}, {3, 4}, {5, 6}}));

    std::ostringstream printed;
    printed << text;
    EXPECT_NE(printed.str().find("\"three\" underlined 0"), std::string::npos) << printed.str();
}

TEST(RecordingTextTest, CalcRectFitsTheRectangle)
{
    RecordingSurface surface;
    TCanvas canvas;
    canvas.SetSurface(&surface);
    TRect rect{10, 10, 60, 10};
    canvas.DrawText(rect, "Version 1.0", DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(rect, (TRect{10, 10, 80, 50}));
}

TEST(RecordingTextTest, TextWithoutASurfaceRaises)
{
    TCanvas canvas;
    TRect rect{};
    EXPECT_THROW(canvas.DrawText(rect, "x", 0), std::exception);
    EXPECT_THROW(canvas.TextOut(0, 0, "x"), std::exception);
    EXPECT_THROW(canvas.TextExtent("x"), std::exception);
    EXPECT_THROW(canvas.Polygon({}), std::exception);
}

} // namespace
