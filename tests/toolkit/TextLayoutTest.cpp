#include "support/TableRows.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tablerows::PrintTo;

// Every character 10 pixels wide, every line 20 pixels high: tab stops every 80 pixels.
class FixedMeasurer : public TextMeasurer {
public:
    int Width(const QString& text) const override { return static_cast<int>(text.size()) * 10; }
    int LineHeight() const override { return 20; }
    int AverageCharWidth() const override { return 10; }
};

struct Line {
    int x, y;
    std::string text;
    friend bool operator==(const Line&, const Line&) = default;
};

void PrintTo(const Line& line, std::ostream* out)
{
    *out << "(" << line.x << ", " << line.y << ") \"" << line.text << "\"";
}

std::vector<Line> LinesOf(const TextLayout& layout)
{
    std::vector<Line> lines;
    for (const TextLine& line : layout.Lines)
        lines.push_back(Line{line.X, line.Y, line.Text().toStdString()});
    return lines;
}

struct LayoutCase {
    std::string name;
    std::string text;
    int width;
    unsigned flags;
    std::vector<Line> expected;
};

class LayOutTextTest : public testing::TestWithParam<LayoutCase> { };

TEST_P(LayOutTextTest, PlacesEachLineAsTextInARectangleDoes)
{
    const LayoutCase& row = GetParam();
    const FixedMeasurer measurer;
    EXPECT_EQ(LinesOf(LayOutText(QString::fromStdString(row.text), row.width, row.flags, measurer)), row.expected);
}

constexpr unsigned Wrap = DT_WORDBREAK;

INSTANTIATE_TEST_SUITE_P(Rows, LayOutTextTest,
    testing::Values(LayoutCase{"OneLine", "Quolmes", 100, 0, {{0, 0, "Quolmes"}}},
        LayoutCase{"EmptyTextHasNoLines", "", 100, Wrap, {}},
        LayoutCase{
            "EveryLineEndBreaks", "a\rb\nc\r\nd", 100, 0, {{0, 0, "a"}, {0, 20, "b"}, {0, 40, "c"}, {0, 60, "d"}}},
        LayoutCase{"ALineEndAtTheEndStartsNoLine", "a\r", 100, 0, {{0, 0, "a"}}},
        LayoutCase{"EmptyLinesBetweenLineEnds", "a\r\rb", 100, 0, {{0, 0, "a"}, {0, 20, ""}, {0, 40, "b"}}},
        LayoutCase{"WithoutWordBreakALongLineStaysWhole", "one two three", 50, 0, {{0, 0, "one two three"}}},
        LayoutCase{"WordBreakFillsEachLine", "one two three four", 80, Wrap,
            {{0, 0, "one two"}, {0, 20, "three"}, {0, 40, "four"}}},
        LayoutCase{"ALineMayFillTheWidthExactly", "one two", 70, Wrap, {{0, 0, "one two"}}},
        LayoutCase{"ATooLongWordStaysWholeOnItsOwnLine", "a supercalifragilistic b", 50, Wrap,
            {{0, 0, "a"}, {0, 20, "supercalifragilistic"}, {0, 40, "b"}}},
        LayoutCase{"BlanksAtABreakAreDropped", "one     two", 40, Wrap, {{0, 0, "one"}, {0, 20, "two"}}},
        LayoutCase{"LeadingBlanksOfAParagraphStay", "  one", 100, Wrap, {{0, 0, "  one"}}},
        LayoutCase{
            "WordBreakAndLineEnds", "one two\rthree", 40, Wrap, {{0, 0, "one"}, {0, 20, "two"}, {0, 40, "three"}}},
        LayoutCase{"SingleLineIgnoresLineEndsAndWordBreak", "a\rb c", 20, DT_SINGLELINE | Wrap, {{0, 0, "a\rb c"}}},
        LayoutCase{"Centred", "abc", 100, DT_CENTER, {{35, 0, "abc"}}},
        LayoutCase{"RightAligned", "ab\rabcd", 100, DT_RIGHT, {{80, 0, "ab"}, {60, 20, "abcd"}}},
        LayoutCase{"RightAlignedWiderThanTheRectangle", "abcdef", 40, DT_RIGHT, {{-20, 0, "abcdef"}}},
        LayoutCase{"AnAmpersandIsHidden", "&More", 100, 0, {{0, 0, "More"}}},
        LayoutCase{"TwoAmpersandsShowOne", "Fish && Chips", 200, 0, {{0, 0, "Fish & Chips"}}},
        LayoutCase{"ALoneAmpersandAtTheEndShowsNothing", "Salt &", 200, 0, {{0, 0, "Salt "}}},
        LayoutCase{"NoPrefixShowsAmpersands", "&More && more", 200, DT_NOPREFIX, {{0, 0, "&More && more"}}}),
    RowName());

TEST(LayOutTextTest, TheAccessKeyIsAPieceOfItsOwnDrawnUnderlined)
{
    const FixedMeasurer measurer;
    const TextLayout layout = LayOutText("&Copy to the Clipboard", 300, 0, measurer);
    ASSERT_EQ(layout.Lines.size(), 1u);
    const std::vector<TextPiece>& pieces = layout.Lines[0].Pieces;
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], (TextPiece{"C", 0, 10, true}));
    EXPECT_EQ(pieces[1], (TextPiece{"opy to the Clipboard", 10, 200, false}));
    EXPECT_EQ(layout.Lines[0].Width, 210);
}

TEST(LayOutTextTest, TabsMoveToStopsEveryEightAverageCharacters)
{
    const FixedMeasurer measurer;
    const TextLayout layout = LayOutText("ab\tc\t\td", 500, DT_EXPANDTABS, measurer);
    ASSERT_EQ(layout.Lines.size(), 1u);
    const std::vector<TextPiece>& pieces = layout.Lines[0].Pieces;
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].X, 0);
    EXPECT_EQ(pieces[1], (TextPiece{"c", 80, 10, false}));
    EXPECT_EQ(pieces[2], (TextPiece{"d", 240, 10, false}));
    EXPECT_EQ(layout.Lines[0].Width, 250);
}

TEST(LayOutTextTest, ExpandedTabsCountInTheWidthThatWordBreakFits)
{
    const FixedMeasurer measurer;
    const TextLayout layout = LayOutText("a\tb c", 100, DT_EXPANDTABS | DT_WORDBREAK, measurer);
    EXPECT_EQ(LinesOf(layout), (std::vector<Line>{{0, 0, "ab"}, {0, 20, "c"}}));
}

TEST(LayOutTextTest, ReportsTheWidestLineAndTheHeightOfAllLines)
{
    const FixedMeasurer measurer;
    const TextLayout layout = LayOutText("Version 1.0", 41, DT_WORDBREAK, measurer);
    EXPECT_EQ(layout.Width, 70);
    EXPECT_EQ(layout.Height, 40);
    EXPECT_EQ(layout.LineHeight, 20);
}

} // namespace
