#include "TextFile.h"
#include "QuoteFixtures.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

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
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// Small read sizes put the buffer's edges at every offset of a short file.
const std::vector<std::size_t> ReadSizes = {TTextFile::BufferSize, 1, 2, 3, 5, 64, 257};

class ReadLineTest : public TextFileTest, public testing::WithParamInterface<LineCase> { };

// Every case reads its lines in order, after which the file is at its end and yields only empty
// lines, without a failure, whatever the size of the reads.
TEST_P(ReadLineTest, YieldsTheLinesThenEmptyLines)
{
    folder.Write("f.txt", GetParam().bytes);
    for (const std::size_t readSize : ReadSizes) {
        SCOPED_TRACE("reads of " + std::to_string(readSize) + " bytes");
        TTextFile reader(folder.Path(), readSize);
        reader.Open("f.txt");
        ShortString line;
        for (const std::string& expected : GetParam().lines) {
            EXPECT_FALSE(reader.AtEnd());
            reader.ReadLine(line);
            EXPECT_EQ(line.str(), expected);
        }
        EXPECT_TRUE(reader.AtEnd());
        for (int i = 0; i < 2; ++i) {
            line = ShortString("stale");
            reader.ReadLine(line);
            EXPECT_EQ(line.str(), "");
        }
        EXPECT_FALSE(reader.Failed());
        reader.Close();
        EXPECT_FALSE(reader.Failed());
    }
}

const std::size_t Buffer = TTextFile::BufferSize;
const std::string Mark = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(LineRules, ReadLineTest,
    testing::Values(LineCase{"CrLfAndCrAloneEndLinesAlike", "one\r\ntwo\rthree\r\n", {"one", "two", "three"}},
        LineCase{"LastLineNeedsNoLineEnd", "one\r\ntwo", {"one", "two"}},
        LineCase{"LoneLfIsAnOrdinaryByteAfterACrLineEnd", "x\r\na\nb\r\nc\n", {"x", "a\nb", "c\n"}},
        LineCase{"OnlyOneLfBelongsToTheCr", "a\r\n\nb\r\n", {"a", "\nb"}},
        LineCase{"TwoCrsHoldAnEmptyLine", "a\r\rb", {"a", "", "b"}}, LineCase{"CrAtTheVeryEnd", "a\rb\r", {"a", "b"}},
        LineCase{"NoLineEndAtAll", "one line", {"one line"}},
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
        LineCase{"ZeroBytesAreOrdinary", "a\0b\r\n"s, {"a\0b"s}}, LineCase{"EmptyFile", "", {}},
        // A first line end that is a LF makes every LF a line end, with a CR before it.
        LineCase{"LfEndsEveryLine", "one\ntwo\n\nthree", {"one", "two", "", "three"}},
        LineCase{"CrBeforeLfBelongsToTheLineEnd", "a\nb\r\nc\r\n", {"a", "b", "c"}},
        LineCase{"LoneCrIsAnOrdinaryByteAfterALfLineEnd", "a\nb\rc\n\r\r\n", {"a", "b\rc", "\r"}},
        LineCase{"CrAtTheVeryEndOfALfFile", "a\nb\r", {"a", "b\r"}},
        LineCase{"CrBeforeCtrlZInALfFile", "a\nb\r\x1a\nc\n", {"a", "b\r"}},
        LineCase{"LongFirstLineDecidesByItsLf", Repeat('x', 300) + "\nb\r\nc\r", {Repeat('x', 255), "b", "c\r"}},
        LineCase{"LongFirstLineDecidesByItsCr", Repeat('x', 300) + "\r\nb\nc\r", {Repeat('x', 255), "b\nc"}},
        LineCase{"CrLfAfter254BytesInALfFile", "a\n" + Repeat('y', 254) + "\r\nz", {"a", Repeat('y', 254), "z"}},
        LineCase{"CrLfAfter255BytesInALfFile", "a\n" + Repeat('y', 255) + "\r\nz", {"a", Repeat('y', 255), "z"}},
        LineCase{"CrLfAfter256BytesInALfFile", "a\n" + Repeat('y', 256) + "\r\nz", {"a", Repeat('y', 255), "z"}},
        LineCase{"LfAfterCtrlZDecidesNothing", "a\x1a\nb\n", {"a"}},
        LineCase{"LfAtTheEdgeOfTheFirstBuffer", Repeat('w', Buffer - 1) + "\nb\r\nc", {Repeat('w', 255), "b", "c"}},
        LineCase{"CrAtTheEdgeOfTheFirstBufferInALfFile", "a\n" + Repeat('v', Buffer - 3) + "\r\nb\rc\n",
            {"a", Repeat('v', 255), "b\rc"}},
        // The byte-order mark is skipped at the very start only.
        LineCase{"ByteOrderMarkIsSkipped", Mark + "%%\r\nA\r\n", {"%%", "A"}},
        LineCase{"ByteOrderMarkBeforeLfLines", Mark + "a\nb\n", {"a", "b"}},
        LineCase{"ByteOrderMarkLaterIsOrdinary", "a\n" + Mark + "b\n", {"a", Mark + "b"}},
        LineCase{"PartOfAByteOrderMarkIsOrdinary",
            "\xEF\xBB"
            "a\n",
            {"\xEF\xBB"
             "a"}},
        LineCase{"ByteOrderMarkAlone", Mark, {}}),
    RowName());

struct BlanksCase {
    const char* name;
    std::string bytes;
    bool onlyBlanks;
    std::string nextLine;
};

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
        BlanksCase{"BytesAbove127AreNoBlanks", " \xa0x\r\n", false, "\xa0x"}, BlanksCase{"EmptyFile", "", true, ""},
        // The first line end of the file may be among the blanks, and decides there.
        BlanksCase{"LfAmongTheBlanksDecides", " \n a\r\nb\n", false, "a"},
        BlanksCase{"CrAmongTheBlanksDecides", " \r\n a\nb\r", false, "a\nb"},
        BlanksCase{"ByteOrderMarkIsNoText", Mark + " \r\n", true, ""}),
    RowName());

// Files for the searches, each holding lines that nearly match "%%" or a 255-byte line.
struct SearchCase {
    const char* name;
    std::string bytes;
};

// Every line of a file written with the given line end, or with a mix of all three.
std::string Lines(const std::vector<std::string>& lines, const std::string& lineEnd)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + lineEnd;
    return bytes;
}

const std::vector<std::string> NearSeparators = {"%%", "A", "%%", "%%%", "x%%", "  %%", "%%  ", "", "%%", "\t%%", "%",
    "%%", Repeat('#', 255), Repeat('#', 300), Repeat('#', 254), "%%", "\x01%%", " ", "%%"};

// A long file of random near-separators, line ends and blanks, the same at every run.
std::string Jumble(const std::string& firstLine)
{
    const std::vector<std::string> pieces = {
        "%%", "%%", "%", "#", "A", " ", "\t", "\r", "\n", "\r\n", "\r\n", "\n", Repeat('#', 255), "\x1b"};
    std::string bytes = firstLine;
    std::uint32_t state = 12345;
    for (int i = 0; i < 1500; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += pieces[(state >> 16) % pieces.size()];
    }
    return bytes;
}

// What the searches must do, by the loops of NextLine, AtEnd and OnlyBlanksLeft that they stand for.
class SearchTest : public TextFileTest, public testing::WithParamInterface<SearchCase> {
protected:
    enum class Prelude { None, OneLine, Blanks };

    static void Begin(TTextFile& reader, Prelude prelude)
    {
        reader.Open("f.txt");
        if (prelude == Prelude::OneLine)
            reader.NextLine();
        else if (prelude == Prelude::Blanks)
            reader.OnlyBlanksLeft();
    }

    static std::vector<std::string> Rest(TTextFile& reader)
    {
        std::vector<std::string> lines;
        while (!reader.AtEnd())
            lines.emplace_back(reader.NextLine());
        return lines;
    }

    const std::vector<std::string> wanted = {"%%", "A", "#", Repeat('#', 255), Repeat('#', 254), "", " %%", "\r"};
    const std::vector<Prelude> preludes = {Prelude::None, Prelude::OneLine, Prelude::Blanks};
};

TEST_P(SearchTest, SkipLinesPassesTheLinesThatNextLineReads)
{
    folder.Write("f.txt", GetParam().bytes);
    for (const Prelude prelude : preludes)
        for (const std::string& line : wanted)
            for (const std::int64_t count : {1, 2, 5, 1000}) {
                TTextFile model(folder.Path());
                Begin(model, prelude);
                std::int64_t passed = 0;
                while (passed < count && !model.AtEnd())
                    passed += model.NextLine() == line ? 1 : 0;
                const std::vector<std::string> rest = Rest(model);
                for (const std::size_t readSize : ReadSizes) {
                    SCOPED_TRACE("line \"" + line.substr(0, 8) + "\", count " + std::to_string(count) + ", prelude " +
                        std::to_string(static_cast<int>(prelude)) + ", reads of " + std::to_string(readSize));
                    TTextFile reader(folder.Path(), readSize);
                    Begin(reader, prelude);
                    EXPECT_EQ(reader.SkipLines(line, count), passed);
                    EXPECT_EQ(Rest(reader), rest);
                    EXPECT_FALSE(reader.Failed());
                }
            }
}

TEST_P(SearchTest, CountLinesAfterBlanksCountsWhatTheLoopReads)
{
    folder.Write("f.txt", GetParam().bytes);
    for (const Prelude prelude : preludes)
        for (const std::string& line : wanted) {
            TTextFile model(folder.Path());
            Begin(model, prelude);
            std::int64_t counted = 0;
            while (!model.OnlyBlanksLeft())
                counted += model.NextLine() == line ? 1 : 0;
            for (const std::size_t readSize : ReadSizes) {
                SCOPED_TRACE("line \"" + line.substr(0, 8) + "\", prelude " +
                    std::to_string(static_cast<int>(prelude)) + ", reads of " + std::to_string(readSize));
                TTextFile reader(folder.Path(), readSize);
                Begin(reader, prelude);
                EXPECT_EQ(reader.CountLinesAfterBlanks(line), counted);
                EXPECT_TRUE(reader.AtEnd());
                EXPECT_FALSE(reader.Failed());
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Files, SearchTest,
    testing::Values(SearchCase{"CrLf", Lines(NearSeparators, "\r\n")}, SearchCase{"Cr", Lines(NearSeparators, "\r")},
        SearchCase{"Lf", Lines(NearSeparators, "\n")},
        SearchCase{"CrLfInALfFile", "%%\n" + Lines(NearSeparators, "\r\n") + "%%\r"},
        SearchCase{"LoneLfInACrFile", "%%\r\nA\n%%\r\n\n%%\r\n%%\n%%\r"},
        SearchCase{"LoneCrInALfFile", "%%\nA\r%%\n\r%%\n%%\r\n%%\r"},
        SearchCase{"CtrlZ", "%%\r\n%%\r\n%%\x1a\r\n%%\r\n"}, SearchCase{"CtrlZRightAfterASeparator", "%%\n%%\x1a"},
        SearchCase{"LastLineWithoutLineEnd", "%%\nA\n%%"},
        SearchCase{"BlankRunsAcrossLines", "%%\r\n \t\r\n\r\n  %%\r\n\x01%%\r\n \n %%\r"},
        SearchCase{"BlankRunsAcrossLfLines", "%%\n \r\n\t%%\r\n %%\n\r %%\n"},
        SearchCase{"ByteOrderMark", Mark + "%%\n%%\n"}, SearchCase{"LongFirstLine", Repeat('%', 300) + "\n%%\n%%"},
        SearchCase{"OnlyOneLine", "%%"}, SearchCase{"Empty", ""}, SearchCase{"JumbleAfterCrLf", Jumble("%%\r\n")},
        SearchCase{"JumbleAfterLf", Jumble("%%\n")}),
    RowName());

// A draw resumes at a checkpoint only where the file still holds the separator line the count
// passed there, with the line end before it, and the line then read is the one at the checkpoint;
// anywhere else it stays at the first byte.
struct ResumeCase {
    const char* name;
    std::string bytes;
    std::uint64_t offset;
    bool lineFeeds;
    std::string lineBefore;
    bool resumes;
    std::string nextLine;
};

class ResumeTest : public TextFileTest, public testing::WithParamInterface<ResumeCase> { };

TEST_P(ResumeTest, ResumesOnlyAfterTheSeparatorLineItRecorded)
{
    const ResumeCase& row = GetParam();
    folder.Write("f.txt", row.bytes);
    file.Open("f.txt");
    EXPECT_EQ(file.ResumeAt(row.offset, row.lineFeeds, row.lineBefore), row.resumes);
    ShortString line;
    file.ReadLine(line);
    EXPECT_EQ(line.str(), row.nextLine);
    EXPECT_FALSE(file.Failed());
}

INSTANTIATE_TEST_SUITE_P(Rows, ResumeTest,
    testing::Values(ResumeCase{"CrLfInPlace", "%%\r\nA\r\n%%\r\nB\r\n%%\r\n", 11, false, "\r\n%%\r\n", true, "B"},
        ResumeCase{"LfInPlace", "%%\nA\n%%\nB\n%%\n", 8, true, "\n%%\n", true, "B"},
        ResumeCase{"CrInPlace", "%%\rA\r%%\rB\r%%\r", 8, false, "\r%%\r", true, "B"},
        ResumeCase{"CrInPlaceAtTheEnd", "%%\rA\r%%\r", 8, false, "\r%%\r", true, ""},
        // The line there ends as it did, but it is no separator line any more.
        ResumeCase{"SeparatorRewritten", "%%\nA\n##\nB\n%%\n", 8, true, "\n%%\n", false, "%%"},
        ResumeCase{"SeparatorPartlyRewritten", "%%\r\nA\r\n%#\r\nB\r\n%%\r\n", 11, false, "\r\n%%\r\n", false, "%%"},
        // The separator is there, but no line ends right before it: it is part of a longer line.
        ResumeCase{"LineEndBeforeRewritten", "%%\r\nA\rx%%\r\nB\r\n%%\r\n", 11, false, "\r\n%%\r\n", false, "%%"},
        ResumeCase{"LineEndAfterRewritten", "%%\nA\n%%x\nB\n%%\n", 9, true, "\n%%\n", false, "%%"},
        // A LF after a lone CR joins its line end, so the next line starts a byte later.
        ResumeCase{"LfNowAfterALoneCr", "%%\rA\r%%\r\nB\r%%\r", 8, false, "\r%%\r", false, "%%"},
        ResumeCase{"CutBeforeTheCheckpoint", "%%\nA\n%%", 8, true, "\n%%\n", false, "%%"}),
    RowName());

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
