#include "FortuneImport.h"
#include "QuoteFixtures.h"
#include "QuoteSource.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;
using tablerows::PrintTo;

// What ImportFortunes wrote to its two streams, and its exit code.
struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
};

// A panel that holds every quotation whole, so that the conversion alone is seen.
bool AnyFits(std::string_view)
{
    return true;
}

// A panel of two lines, as the viewer's lines go: each ends at a CR.
bool TwoLinesFit(std::string_view quotation)
{
    return std::ranges::count(quotation, '\r') <= 2;
}

const FortuneImportOptions KeepingEverything{AnyFits, true};

Outcome Import(const std::vector<std::string>& files, const FortuneImportOptions& options = KeepingEverything)
{
    char* outBuffer = nullptr;
    char* errBuffer = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    Outcome outcome;
    outcome.code = ImportFortunes(files, options, "quolmes", out, err);
    std::fclose(out);
    std::fclose(err);
    outcome.out.assign(outBuffer, outSize);
    outcome.err.assign(errBuffer, errSize);
    std::free(outBuffer);
    std::free(errBuffer);
    return outcome;
}

class ImportFortunesTest : public testing::Test {
protected:
    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }

    // Each database as a file of its own, named in their order.
    std::vector<std::string> Databases(const std::vector<std::string>& databases) const
    {
        std::vector<std::string> files;
        for (const std::string& database : databases) {
            files.push_back(File("database" + std::to_string(files.size())));
            folder.Write(std::filesystem::path(files.back()).filename().string(), database);
        }
        return files;
    }

    TempFolder folder;
};

struct ImportCase {
    const char* name;
    std::vector<std::string> databases;
    std::string quotes;
};

class ConvertedEntriesTest : public ImportFortunesTest, public testing::WithParamInterface<ImportCase> { };

TEST_P(ConvertedEntriesTest, WritesEachEntryBetweenSeparatorLines)
{
    const Outcome outcome = Import(Databases(GetParam().databases));
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out, GetParam().quotes);
    EXPECT_EQ(outcome.err, "");
}

const std::string LongLine(300, 'x');
// The importer reads 64 KiB at a time: a line end or a separator on either side of that edge.
const std::string UpToTheEdge(64 * 1024 - 1, 'y');
// Blanks alone, far past the bound of an entry, and an entry of exactly as many bytes as the bound.
const std::string ManyBlankLines(3 * MostFortuneEntryBytes, '\n');
const std::string LongestEntry(MostFortuneEntryBytes - 1, 'z');

INSTANTIATE_TEST_SUITE_P(Rows, ConvertedEntriesTest,
    testing::Values(
        ImportCase{"TrailingPercent", {"One\nline\n%\nTwo\n%\n"}, "%%\r\nOne\r\nline\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{"NoTrailingPercent", {"One\n%\nTwo\n"}, "%%\r\nOne\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{"NoLastLineEnd", {"One\n%\nTwo"}, "%%\r\nOne\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{"LastPercentWithoutLineEnd", {"One\n%"}, "%%\r\nOne\r\n%%\r\n"},
        ImportCase{"CrLfInput", {"One\r\nline\r\n%\r\nTwo\r\n%\r\n"}, "%%\r\nOne\r\nline\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{"LoneCrIsText", {"a\rb\n%\n"}, "%%\r\na\rb\r\n%%\r\n"},
        ImportCase{"EmptyEntries", {"%\n%\nOne\n%\n%\n"}, "%%\r\nOne\r\n%%\r\n"},
        ImportCase{"BlankEntries", {" \t\n\n%\n\r\n%\nOne\n%\n   \n"}, "%%\r\nOne\r\n%%\r\n"},
        ImportCase{"BlankLinesInsideAnEntryStay", {"\nOne\n\n  two\n%\n"}, "%%\r\n\r\nOne\r\n\r\n  two\r\n%%\r\n"},
        ImportCase{"PercentWithMoreIsText", {"% x\n %\n%%%\n%%x\n%\n"}, "%%\r\n% x\r\n %\r\n%%%\r\n%%x\r\n%%\r\n"},
        ImportCase{"LongEntry", {LongLine + "\n" + LongLine + "\n%\n"},
            "%%\r\n" + LongLine + "\r\n" + LongLine + "\r\n%%\r\n"},
        ImportCase{"BinaryBytes", {"\x01\xff\xe9t\xc3\xa9z\x7f\n%\n"}, "%%\r\n\x01\xff\xe9t\xc3\xa9z\x7f\r\n%%\r\n"},
        ImportCase{"AmpersandsAreDoubled", {"AT&T\n&& & &x\tend&\n%\n"}, "%%\r\nAT&&T\r\n&&&& && &&x\tend&&\r\n%%\r\n"},
        ImportCase{"EntriesDoNotCrossFiles", {"One\n", "Two\n%\n"}, "%%\r\nOne\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{
            "LineEndAtTheReadEdge", {UpToTheEdge + "\r\n%\nTwo\n"}, "%%\r\n" + UpToTheEdge + "\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{"SeparatorAcrossTheReadEdge", {UpToTheEdge.substr(1) + "\n%\r\nTwo\n"},
            "%%\r\n" + UpToTheEdge.substr(1) + "\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{"BlanksPastTheBoundAreLeftOut", {"One\n%\n" + ManyBlankLines + "%\nTwo\n%\n" + ManyBlankLines},
            "%%\r\nOne\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{"EntryOfTheMostBytes", {LongestEntry + "\n%\n"}, "%%\r\n" + LongestEntry + "\r\n%%\r\n"}),
    RowName());

TEST_F(ImportFortunesTest, JoinsTheFilesInTheirOrder)
{
    folder.Write("a", "A\n%\n");
    folder.Write("b", "B\n%\n");
    const Outcome outcome = Import({File("b"), File("a")});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out, "%%\r\nB\r\n%%\r\nA\r\n%%\r\n");
    EXPECT_EQ(outcome.err, "");
}

struct LeftOutCase {
    const char* name;
    std::string database;
    bool keepLong;
    std::string quotes;
    // What the standard error says after "quolmes: left out ", or empty for nothing.
    std::string said;
};

class LeftOutEntriesTest : public ImportFortunesTest, public testing::WithParamInterface<LeftOutCase> { };

// With a panel of two lines: what the viewer would not show whole is left out, and counted by its
// reason. The quotation is measured as the viewer gathers it: its lines end at each CR, each keeps
// 255 bytes, "&" counts as the doubled bytes the file holds, and the whole may take 255 bytes.
TEST_P(LeftOutEntriesTest, LeavesOutWhatWouldNotShowWhole)
{
    const Outcome outcome = Import(Databases({GetParam().database}), {TwoLinesFit, GetParam().keepLong});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, GetParam().quotes);
    EXPECT_EQ(outcome.err, GetParam().said.empty() ? "" : "quolmes: left out " + GetParam().said + "\n");
}

const std::string Long = "longer than the 255 bytes a quotation shows";
const std::string Large = "too large for the window's panel";
const std::string Keeps = " (--keep-long writes the long and the large ones, to be shown cut)";
const std::string Separator = "holding a line \"%%\", which would end the quotation";
// Lines whose bytes, each with the CR the viewer adds, make 255 and 256 of a quotation.
const std::string Line254(254, 'a');
const std::string Line255(255, 'a');
const std::string Halves255 = std::string(127, 'h') + "\n" + std::string(126, 'h');
const std::string Ampersands127(127, '&');
const std::string Ampersands128(128, '&');

INSTANTIATE_TEST_SUITE_P(Rows, LeftOutEntriesTest,
    testing::Values(LeftOutCase{"NothingLeftOut", "A\n%\nB\nC\n%\n", false, "%%\r\nA\r\n%%\r\nB\r\nC\r\n%%\r\n", ""},
        LeftOutCase{
            "ThreeLines", "A\nB\nC\n%\nD\n%\n", false, "%%\r\nD\r\n%%\r\n", "1 of 2 entries: 1 " + Large + Keeps},
        LeftOutCase{"ThreeLinesByLoneCarriageReturns", "A\rB\rC\n%\nD\n%\n", false, "%%\r\nD\r\n%%\r\n",
            "1 of 2 entries: 1 " + Large + Keeps},
        LeftOutCase{"Bytes255", Line254 + "\n%\n", false, "%%\r\n" + Line254 + "\r\n%%\r\n", ""},
        LeftOutCase{
            "Bytes256", Line255 + "\n%\nD\n%\n", false, "%%\r\nD\r\n%%\r\n", "1 of 2 entries: 1 " + Long + Keeps},
        LeftOutCase{"TwoLinesOf255Bytes", Halves255 + "\n%\n", false,
            "%%\r\n" + std::string(127, 'h') + "\r\n" + std::string(126, 'h') + "\r\n%%\r\n", ""},
        LeftOutCase{
            "LineCutAt255", LongLine + "\n%\nD\n%\n", false, "%%\r\nD\r\n%%\r\n", "1 of 2 entries: 1 " + Long + Keeps},
        LeftOutCase{"AmpersandsFit", Ampersands127 + "\n%\n", false,
            "%%\r\n" + Ampersands127 + Ampersands127 + "\r\n%%\r\n", ""},
        LeftOutCase{"AmpersandsCountDoubled", Ampersands128 + "\n%\nD\n%\n", false, "%%\r\nD\r\n%%\r\n",
            "1 of 2 entries: 1 " + Long + Keeps},
        LeftOutCase{"KeepLongKeepsTheLongAndTheLarge", "A\nB\nC\n%\n" + Line255 + "\n%\n", true,
            "%%\r\nA\r\nB\r\nC\r\n%%\r\n" + Line255 + "\r\n%%\r\n", ""},
        LeftOutCase{
            "SeparatorLine", "A\n%%\nB\n%\nD\n%\n", false, "%%\r\nD\r\n%%\r\n", "1 of 2 entries: 1 " + Separator},
        LeftOutCase{"SeparatorLineAfterBlanks", " \t%%\n%\nD\n%\n", false, "%%\r\nD\r\n%%\r\n",
            "1 of 2 entries: 1 " + Separator},
        LeftOutCase{"SeparatorLineAfterALoneCarriageReturn", "x\r%%\n%\nD\n%\n", false, "%%\r\nD\r\n%%\r\n",
            "1 of 2 entries: 1 " + Separator},
        LeftOutCase{"SeparatorLineFromCarriageReturnLineFeed", "%%\r\n%\nD\n%\n", false, "%%\r\nD\r\n%%\r\n",
            "1 of 2 entries: 1 " + Separator},
        LeftOutCase{"SeparatorLineAlsoWhenKeepingLong", "%%\n%\nD\n%\n", true, "%%\r\nD\r\n%%\r\n",
            "1 of 2 entries: 1 " + Separator},
        LeftOutCase{"CtrlZ", "A\x1a\n%\nD\n%\n", true, "%%\r\nD\r\n%%\r\n",
            "1 of 2 entries: 1 holding a Ctrl-Z, which would end the quotation file"},
        LeftOutCase{"EveryReason", "%%\n%\n" + Line255 + "\n%\nA\nB\nC\n%\nD\n%\n", false, "%%\r\nD\r\n%%\r\n",
            "3 of 4 entries: 1 " + Long + ", 1 " + Large + ", 1 " + Separator + Keeps}),
    RowName());

TEST_F(ImportFortunesTest, LeavingOutEveryEntryWritesNothing)
{
    const Outcome outcome = Import(Databases({"A\nB\nC\n%\n", "%%\n"}), {TwoLinesFit, false});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(
        outcome.err, "quolmes: left out every one of the 2 entries: 1 " + Large + ", 1 " + Separator + Keeps + "\n");
}

// The panel is asked about the quotation as the label would get it.
TEST_F(ImportFortunesTest, MeasuresTheQuotationAsTheLabelGetsIt)
{
    std::vector<std::string> asked;
    const FortuneImportOptions options{[&asked](std::string_view quotation) {
        asked.emplace_back(quotation);
        return true;
    }};
    Import(Databases({"A&B\r\nx\ry\n\n%\n"}), options);
    EXPECT_EQ(asked, (std::vector<std::string>{"A&&B\rx\ry\r\r"}));
}

struct RefusedCase {
    const char* name;
    std::string database;
    // What the standard error says after the file's name.
    std::string said;
};

class RefusedFileTest : public ImportFortunesTest, public testing::WithParamInterface<RefusedCase> { };

// A file that is no fortune text, anywhere in the list, is one line and nothing written, not even
// the quotations of the files before it.
TEST_P(RefusedFileTest, IsOneLineAndNothingWritten)
{
    folder.Write("good", "Fine\n%\n");
    folder.Write("bad", GetParam().database);
    const Outcome outcome = Import({File("good"), File("bad"), File("good")});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "quolmes: the fortune file \"" + File("bad") + "\" " + GetParam().said + "\n");
}

const std::string NoEntry = "holds no entry (entries are separated by lines of \"%\" alone)";
// strfile's index of a file of one entry of five bytes: version 2, one entry, longest and shortest
// 5, no flags, the separator "%", then the offsets of the entry and of the end.
const std::string Index = "\0\0\0\x02\0\0\0\x01\0\0\0\x05\0\0\0\x05\0\0\0\0%\0\0\0\0\0\0\0\0\0\0\x07"s;

INSTANTIATE_TEST_SUITE_P(Rows, RefusedFileTest,
    testing::Values(RefusedCase{"Empty", "", NoEntry}, RefusedCase{"BlanksAlone", " \n\n%\n\t\n%\n", NoEntry},
        RefusedCase{"SeparatorsAlone", "%\n%\n", NoEntry},
        RefusedCase{"ZeroByte", "A\n%\nB\0C\n%\n"s, "is not text: it holds a zero byte at offset 5"},
        RefusedCase{"ZeroByteInALaterRead", UpToTheEdge + "\n%\n" + "\0"s,
            "is not text: it holds a zero byte at offset " + std::to_string(UpToTheEdge.size() + 3)},
        RefusedCase{"ZeroBytesWithoutALineEnd", std::string(3 * MostFortuneEntryBytes, '\0'),
            "is not text: it holds a zero byte at offset 0"},
        RefusedCase{
            "FortuneIndex", Index, "is the index that strfile makes of a fortune file: name the fortune file itself"},
        RefusedCase{"IndexOfAnotherSizeIsNoIndex", Index + "\0"s, "is not text: it holds a zero byte at offset 0"},
        RefusedCase{"OneByteTooManyInALine", "Before\n%\n" + std::string(MostFortuneEntryBytes, 'w') + "\n%\n",
            "has an entry longer than 1048576 bytes, from its line 3"},
        RefusedCase{"LineEndOneTooMany", "Before\n%\n" + std::string(MostFortuneEntryBytes - 1, 'w') + "\r\n%\n",
            "has an entry longer than 1048576 bytes, from its line 3"},
        RefusedCase{"LastLineWithoutLineEnd", "Before\n%\n\n" + std::string(MostFortuneEntryBytes, 'w'),
            "has an entry longer than 1048576 bytes, from its line 3"},
        RefusedCase{"TextAfterBlanksPastTheBound",
            "\n%\n" + std::string(MostFortuneEntryBytes + 10, ' ') + "\nText\n%\n",
            "has an entry longer than 1048576 bytes, from its line 3"}),
    RowName());

struct UnreadableCase {
    const char* name;
    std::string file;
    std::string reason;
};

class UnreadableFileTest : public ImportFortunesTest, public testing::WithParamInterface<UnreadableCase> { };

// A bad file anywhere in the list stops the import before a byte is written.
TEST_P(UnreadableFileTest, IsOneLineAndNothingWritten)
{
    folder.Write("good", "Fine\n%\n");
    std::filesystem::create_directory(folder.Path() / "folder");
    const std::string bad = File(GetParam().file);
    const Outcome outcome = Import({File("good"), bad, File("good")});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "quolmes: cannot read the fortune file \"" + bad + "\": " + GetParam().reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(Rows, UnreadableFileTest,
    testing::Values(UnreadableCase{"Missing", "missing", "No such file or directory"},
        UnreadableCase{"Folder", "folder", "Is a directory"}),
    RowName());

struct OutputCase {
    const char* name;
    // How the output is opened onto the second input, as the shell's > and >> open it.
    const char* mode;
    std::string left;
};

class OutputIsInputTest : public ImportFortunesTest, public testing::WithParamInterface<OutputCase> { };

// An output that is one of the inputs is refused before anything is read or written.
TEST_P(OutputIsInputTest, IsRefused)
{
    folder.Write("a", "A\n%\n");
    folder.Write("b", "B\n%\n");
    std::FILE* out = std::fopen(File("b").c_str(), GetParam().mode);
    ASSERT_NE(out, nullptr);
    char* errBuffer = nullptr;
    std::size_t errSize = 0;
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    EXPECT_EQ(ImportFortunes({File("a"), File("b")}, KeepingEverything, "quolmes", out, err), 1);
    std::fclose(out);
    std::fclose(err);
    const std::string said(errBuffer, errSize);
    std::free(errBuffer);
    EXPECT_EQ(said,
        "quolmes: the fortune file \"" + File("b") + "\" is the output too: write the quotations to another file\n");
    std::ifstream in(File("b"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Rows, OutputIsInputTest,
    testing::Values(OutputCase{"Appended", "ab", "B\n%\n"}, OutputCase{"Truncated", "wb", ""}), RowName());

// The inputs are read one at a time: more of them than the process may hold open at once.
TEST_F(ImportFortunesTest, TakesMoreFilesThanCanBeOpenAtOnce)
{
    constexpr int Files = 2000;
    std::vector<std::string> files;
    std::string expected = "%%\r\n";
    for (int i = 0; i < Files; ++i) {
        files.push_back(File(std::to_string(i)));
        folder.Write(std::to_string(i), std::to_string(i) + "\n%\n");
        expected += std::to_string(i) + "\r\n%%\r\n";
    }
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit lower{std::min<rlim_t>(1024, limit.rlim_cur), limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lower), 0);
    const Outcome outcome = Import(files);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, expected);
}

TEST_F(ImportFortunesTest, AFailedWriteIsReported)
{
    folder.Write("a", "A\n%\n");
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    char* errBuffer = nullptr;
    std::size_t errSize = 0;
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    EXPECT_EQ(ImportFortunes({File("a")}, KeepingEverything, "quolmes", full, err), 1);
    std::fclose(full);
    std::fclose(err);
    const std::string said(errBuffer, errSize);
    std::free(errBuffer);
    EXPECT_EQ(said, "quolmes: cannot write the quotations: No space left on device\n");
}

// A file named with a line end is named on one line.
TEST_F(ImportFortunesTest, NamesAFileOnOneLine)
{
    const Outcome outcome = Import({File("two\nlines")});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err,
        "quolmes: cannot read the fortune file \"" + File("") + "two\\nlines\": No such file or directory\n");
}

// The number of entries of a fortune database as its strfile index counts them: the second
// big-endian 32-bit word of the header.
std::uint32_t IndexedEntries(const std::filesystem::path& index)
{
    std::ifstream in(index, std::ios::binary);
    unsigned char header[8] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in)
        throw std::runtime_error("cannot read " + index.string());
    return static_cast<std::uint32_t>(header[4]) << 24 | static_cast<std::uint32_t>(header[5]) << 16 |
        static_cast<std::uint32_t>(header[6]) << 8 | header[7];
}

// A database of the fortunes-min package.
struct DatabaseCase {
    const char* name;
    const char* file;
};

const std::vector<DatabaseCase> Databases = {
    {"Fortunes", "fortunes"},
    {"Literature", "literature"},
    {"Riddles", "riddles"},
};

class RealDatabaseTest : public testing::TestWithParam<DatabaseCase> { };

// The converted file counts one quotation per entry of the database, as its index has them.
TEST_P(RealDatabaseTest, CountsEveryEntry)
{
    const std::filesystem::path database = std::filesystem::path(QUOLMES_FORTUNE_DIR) / GetParam().file;
    ASSERT_TRUE(std::filesystem::exists(database)) << database << " is missing: the fortunes-min package is needed";
    const Outcome outcome = Import({database.string()});
    ASSERT_EQ(outcome.code, 0) << outcome.err;

    TempFolder folder;
    folder.Write("quotes.txt", outcome.out);
    FakeHost host;
    TQuoteSource source(host, folder.Path());
    source.CountQuotes();
    const std::uint32_t entries = IndexedEntries(database.string() + ".dat");
    EXPECT_GT(entries, 100u);
    EXPECT_EQ(source.QuoteCount, static_cast<std::int32_t>(entries) + 1);
    EXPECT_EQ(source.Separator.str(), "%%");
}

// The index beside each database is refused for what it is.
TEST_P(RealDatabaseTest, RefusesItsIndex)
{
    const std::string index = std::string(QUOLMES_FORTUNE_DIR) + "/" + GetParam().file + ".dat";
    const Outcome outcome = Import({index});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
        "quolmes: the fortune file \"" + index +
            "\" is the index that strfile makes of a fortune file: name the fortune file itself\n");
}

INSTANTIATE_TEST_SUITE_P(FortunesMin, RealDatabaseTest, testing::ValuesIn(Databases), RowName());

} // namespace
