#include "TextFile.h"
#include "QuoteFixtures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::string Repeat(char byte, std::size_t count)
{
    return std::string(count, byte);
}

class TextFileTest : public testing::Test {
protected:
    TempFolder folder;
    TTextFile file{folder.Path()};
};

struct LineCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const LineCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReadLineTest : public TextFileTest, public testing::WithParamInterface<LineCase> { };

// Every case reads its lines in order, after which the file is at its end and yields only empty
// lines, without a failure.
TEST_P(ReadLineTest, YieldsTheLinesThenEmptyLines)
{
    folder.Write("f.txt", GetParam().bytes);
    file.Open("f.txt");
    ShortString line;
    for (const std::string& expected : GetParam().lines) {
        EXPECT_FALSE(file.AtEnd());
        file.ReadLine(line);
        EXPECT_EQ(line.str(), expected);
    }
    EXPECT_TRUE(file.AtEnd());
    for (int i = 0; i < 2; ++i) {
        line = ShortString("stale");
        file.ReadLine(line);
        EXPECT_EQ(line.str(), "");
    }
    EXPECT_FALSE(file.Failed());
    file.Close();
    EXPECT_FALSE(file.Failed());
}

const std::size_t Buffer = TTextFile::BufferSize;

INSTANTIATE_TEST_SUITE_P(LineRules, ReadLineTest,
    testing::Values(LineCase{"CrLfAndCrAloneEndLinesAlike", "one\r\ntwo\rthree\r\n", {"one", "two", "three"}},
        LineCase{"LastLineNeedsNoLineEnd", "one\r\ntwo", {"one", "two"}},
        LineCase{"LoneLfIsAnOrdinaryByte", "a\nb\r\nc\n", {"a\nb", "c\n"}},
        LineCase{"OnlyOneLfBelongsToTheCr", "a\r\n\nb\r\n", {"a", "\nb"}},
        LineCase{"TwoCrsHoldAnEmptyLine", "a\r\rb", {"a", "", "b"}},
        LineCase{"CtrlZEndsTheFile",
            "a\r\nb\x1a"
            "c\r\nd\r\n",
            {"a", "b"}},
        LineCase{"CtrlZAtTheStartOfALine", "a\r\n\x1a\r\nb\r\n", {"a"}},
        LineCase{"LongLineKeepsItsFirst255Bytes", Repeat('x', 300) + "\r\nnext\r\n", {Repeat('x', 255), "next"}},
        LineCase{"LineOfExactly255Bytes", Repeat('y', 255) + "\r\nnext", {Repeat('y', 255), "next"}},
        LineCase{"CtrlZInTheSkippedRestEndsTheFile", Repeat('x', 260) + "\x1a\r\nmore\r\n", {Repeat('x', 255)}},
        LineCase{
            "LfInTheNextBufferStillBelongsToTheCr", Repeat('z', Buffer - 1) + "\r\ntail", {Repeat('z', 255), "tail"}},
        LineCase{"LineAcrossBuffers", Repeat('a', Buffer - 3) + "\r\nbcdef\r\n", {Repeat('a', 255), "bcdef"}},
        LineCase{"ZeroBytesAreOrdinary", "a\0b\r\n"s, {"a\0b"s}}, LineCase{"EmptyFile", "", {}}),
    [](const auto& row) { return row.param.name; });

struct BlanksCase {
    std::string name;
    std::string bytes;
    bool onlyBlanks;
    std::string nextLine;
};

void PrintTo(const BlanksCase& row, std::ostream* out)
{
    *out << row.name;
}

class OnlyBlanksLeftTest : public TextFileTest, public testing::WithParamInterface<BlanksCase> { };

TEST_P(OnlyBlanksLeftTest, SkipsBytesUpToTheBlank)
{
    folder.Write("f.txt", GetParam().bytes);
    file.Open("f.txt");
    EXPECT_EQ(file.OnlyBlanksLeft(), GetParam().onlyBlanks);
    ShortString line;
    file.ReadLine(line);
    EXPECT_EQ(line.str(), GetParam().nextLine);
    EXPECT_FALSE(file.Failed());
}

INSTANTIATE_TEST_SUITE_P(Blanks, OnlyBlanksLeftTest,
    testing::Values(BlanksCase{"ControlCharactersAndEmptyLines", "\0\x01\x1f\t \r\n\r\n  word \r\n"s, false, "word "},
        BlanksCase{"BlanksToTheEnd", "  \r\n\t\r\n ", true, ""},
        BlanksCase{"CtrlZStaysUnconsumed", " \x1a word\r\n", true, ""},
        BlanksCase{"DeleteIsNoBlank", "\x7f", false, "\x7f"},
        BlanksCase{"BytesAbove127AreNoBlanks", " \xa0x\r\n", false, "\xa0x"}, BlanksCase{"EmptyFile", "", true, ""}),
    [](const auto& row) { return row.param.name; });

TEST_F(TextFileTest, AMissingFileFailsForTheRestOfTheRun)
{
    file.Open("quotes.txt");
    EXPECT_TRUE(file.Failed());
    EXPECT_FALSE(file.IsOpen());
    ShortString line = ShortString("stale");
    file.ReadLine(line);
    EXPECT_EQ(line.str(), "");
    EXPECT_TRUE(file.OnlyBlanksLeft());
    EXPECT_TRUE(file.AtEnd());

    // The file appears, and opens, but the flag is never cleared.
    folder.Write("quotes.txt", "%%\r\nHello\r\n%%\r\n");
    file.Open("quotes.txt");
    EXPECT_TRUE(file.IsOpen());
    file.ReadLine(line);
    EXPECT_EQ(line.str(), "");
    EXPECT_TRUE(file.OnlyBlanksLeft());
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Failed());
}

TEST_F(TextFileTest, UsingAFileThatIsNotOpenFails)
{
    file.Close();
    EXPECT_TRUE(file.Failed());

    TTextFile reader(folder.Path());
    ShortString line;
    reader.ReadLine(line);
    EXPECT_TRUE(reader.Failed());
}

TEST_F(TextFileTest, OpeningAgainStartsFromTheFirstByte)
{
    folder.Write("f.txt", "first\r\nsecond\r\n");
    file.Open("f.txt");
    ShortString line;
    file.ReadLine(line);
    file.Open("f.txt");
    file.ReadLine(line);
    EXPECT_EQ(line.str(), "first");
    EXPECT_FALSE(file.Failed());
}

} // namespace
