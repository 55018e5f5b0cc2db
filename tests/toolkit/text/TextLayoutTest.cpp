#include "support/TableRows.h"
#include "quolmes/toolkit/text/AccessKeyMarks.h"
#include "quolmes/toolkit/text/ProgramText_p.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace quolmes;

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
    for (const TextLine& line : layout.lines)
        lines.push_back(Line{line.x, line.y, line.Text().toStdString()});
    return lines;
}

struct LayoutCase {
    const char* name;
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
    ASSERT_EQ(layout.lines.size(), 1u);
    const std::vector<TextPiece>& pieces = layout.lines[0].pieces;
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], (TextPiece{"C", 0, 10, true}));
    EXPECT_EQ(pieces[1], (TextPiece{"opy to the Clipboard", 10, 200, false}));
    EXPECT_EQ(layout.lines[0].width, 210);
}

TEST(LayOutTextTest, AnAccessKeyBeyondTheBasicPlaneIsUnderlinedWhole)
{
    const FixedMeasurer measurer;
    const TextLayout layout = LayOutText(QString::fromUtf8("&\xf0\x9f\x98\x80x"), 300, 0, measurer);
    ASSERT_EQ(layout.lines.size(), 1u);
    const std::vector<TextPiece>& pieces = layout.lines[0].pieces;
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], (TextPiece{QString::fromUtf8("\xf0\x9f\x98\x80"), 0, 20, true}));
    EXPECT_EQ(pieces[1], (TextPiece{"x", 20, 10, false}));
}

// A caption handed on as it is seen: the same characters as the laid-out text shows.
struct ShownCaptionCase {
    const char* name;
    std::string caption;
    std::string shown;
};

class ShownCaptionTest : public testing::TestWithParam<ShownCaptionCase> { };

TEST_P(ShownCaptionTest, DropsTheMarksAsTheLayoutDoes)
{
    const ShownCaptionCase& row = GetParam();
    EXPECT_EQ(ShownCaption(row.caption), row.shown);
    const FixedMeasurer measurer;
    const TextLayout layout = LayOutText(DecodeProgramText(row.caption), 10000, DT_SINGLELINE, measurer);
    const QString laidOut = layout.lines.empty() ? QString() : layout.lines[0].Text();
    EXPECT_EQ(laidOut, DecodeProgramText(row.shown));
}

INSTANTIATE_TEST_SUITE_P(Rows, ShownCaptionTest,
    testing::Values(ShownCaptionCase{"NoMark", "Tom and Jerry", "Tom and Jerry"},
        ShownCaptionCase{"DoubledMark", "Tom && Jerry", "Tom & Jerry"}, ShownCaptionCase{"ThreeMarks", "a&&&b", "a&b"},
        ShownCaptionCase{"LoneMarkBeforeALetter", "AT&T", "ATT"},
        ShownCaptionCase{"LoneMarkBeforeABlank", "this & that", "this  that"},
        ShownCaptionCase{"LoneMarkAtTheEnd", "Salt &", "Salt "}, ShownCaptionCase{"OnlyAMark", "&", ""},
        ShownCaptionCase{"MarkBeforeAUtf8Letter", "caf&\xc3\xa9", "caf\xc3\xa9"},
        ShownCaptionCase{"MarkBeforeAWindows1252Letter", "caf&\xe9&&", "caf\xe9&"},
        // Windows-1252 "A tilde, &, copyright sign" would read as UTF-8 once the mark is gone.
        ShownCaptionCase{"MarkBetweenBytesThatWouldJoin", "\xc3&\xa9", "\xc3\x83\xc2\xa9"},
        // Cut at 255 bytes inside the UTF-8 "e acute": the cut byte is not shown, nor copied.
        ShownCaptionCase{"MarkInATextCutAt255Bytes", "&" + std::string(253, 'x') + "\xc3", std::string(253, 'x')}),
    RowName());

TEST(LayOutTextTest, TabsMoveToStopsEveryEightAverageCharacters)
{
    const FixedMeasurer measurer;
    const TextLayout layout = LayOutText("ab\tc\t\td", 500, DT_EXPANDTABS, measurer);
    ASSERT_EQ(layout.lines.size(), 1u);
    const std::vector<TextPiece>& pieces = layout.lines[0].pieces;
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].x, 0);
    EXPECT_EQ(pieces[1], (TextPiece{"c", 80, 10, false}));
    EXPECT_EQ(pieces[2], (TextPiece{"d", 240, 10, false}));
    EXPECT_EQ(layout.lines[0].width, 250);
}

TEST(LayOutTextTest, ExpandedTabsCountInTheWidthThatWordBreakFits)
{
    const FixedMeasurer measurer;
    const TextLayout layout = LayOutText("a\tb c", 100, DT_EXPANDTABS | DT_WORDBREAK, measurer);
    EXPECT_EQ(LinesOf(layout), (std::vector<Line>{{0, 0, "ab"}, {0, 20, "c"}}));
}

// Measurers whose runs do not add up, as kerning and rounding make a real font's: every run
// measured costs a few pixels more, or fewer, than its characters.
class RunCostMeasurer : public FixedMeasurer {
public:
    explicit RunCostMeasurer(int cost)
        : cost_(cost)
    {
    }
    int Width(const QString& text) const override
    {
        return text.isEmpty() ? 0 : std::max(0, FixedMeasurer::Width(text) + cost_);
    }

private:
    int cost_;
};

struct RunCostCase {
    const char* name;
    int cost;
    int width;
    std::vector<Line> expected;
};

class LineBreakRunCostTest : public testing::TestWithParam<RunCostCase> { };

// A line breaks where the line measured whole stops fitting, whatever its words measure alone.
TEST_P(LineBreakRunCostTest, BreaksWhereTheWholeLineStopsFitting)
{
    const RunCostCase& row = GetParam();
    const RunCostMeasurer measurer(row.cost);
    EXPECT_EQ(LinesOf(LayOutText("aa bb cc dd", row.width, Wrap, measurer)), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, LineBreakRunCostTest,
    testing::Values(
        // "aa bb" measures 56 whole, though "aa" and " bb" alone add up to 62.
        RunCostCase{"RunsCostMore", 6, 56, {{0, 0, "aa bb"}, {0, 20, "cc dd"}}},
        // "aa bb cc" measures 74 whole, though its three words alone add up to 62.
        RunCostCase{"RunsCostLess", -6, 70, {{0, 0, "aa bb"}, {0, 20, "cc dd"}}},
        RunCostCase{"RunsCostLessAndAllFit", -6, 104, {{0, 0, "aa bb cc dd"}}}),
    RowName());

// Counts the characters it is asked to measure.
class CountingMeasurer : public FixedMeasurer {
public:
    int Width(const QString& text) const override
    {
        measured += static_cast<int>(text.size());
        return FixedMeasurer::Width(text);
    }
    mutable int measured = 0;
};

// Measuring each line whole for every word it takes grows with the square of the line's length.
TEST(LayOutTextTest, MeasuresEachCharacterAFewTimesNotOnceForEveryWordOfItsLine)
{
    QString text = QStringLiteral("ab");
    for (int i = 1; i < 200; ++i)
        text += QStringLiteral(" ab");
    const CountingMeasurer measurer;
    const TextLayout layout = LayOutText(text, 290, Wrap, measurer);
    ASSERT_EQ(layout.lines.size(), 20u) << "ten words a line";
    EXPECT_LE(measurer.measured, 4 * text.size());
}

TEST(LayOutTextTest, ReportsTheWidestLineAndTheHeightOfAllLines)
{
    const FixedMeasurer measurer;
    const TextLayout layout = LayOutText("Version 1.0", 41, DT_WORDBREAK, measurer);
    EXPECT_EQ(layout.width, 70);
    EXPECT_EQ(layout.height, 40);
    EXPECT_EQ(layout.lineHeight, 20);
}

} // namespace
