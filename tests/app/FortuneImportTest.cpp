#include "FortuneImport.h"
#include "QuoteFixtures.h"
#include "QuoteSource.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using tablerows::PrintTo;

struct ImportCase {
    const char* name;
    std::vector<std::string> databases;
    std::string quotes;
};

// What ImportFortunes wrote to its two streams, and its exit code.
struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
};

Outcome Import(const std::vector<std::string>& files)
{
    char* outBuffer = nullptr;
    char* errBuffer = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    Outcome outcome;
    outcome.code = ImportFortunes(files, "quolmes", out, err);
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

    TempFolder folder;
};

class ConvertedEntriesTest : public ImportFortunesTest, public testing::WithParamInterface<ImportCase> { };

// Each database is a file of its own, imported in the order given.
TEST_P(ConvertedEntriesTest, WritesEachEntryBetweenSeparatorLines)
{
    std::vector<std::string> files;
    for (const std::string& database : GetParam().databases) {
        files.push_back(File("database" + std::to_string(files.size())));
        folder.Write(std::filesystem::path(files.back()).filename().string(), database);
    }
    const Outcome outcome = Import(files);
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
        ImportCase{"PercentWithMoreIsText", {"% x\n %\n%%\n%\n"}, "%%\r\n% x\r\n %\r\n%%\r\n%%\r\n"},
        ImportCase{"LongEntry", {LongLine + "\n" + LongLine + "\n%\n"},
            "%%\r\n" + LongLine + "\r\n" + LongLine + "\r\n%%\r\n"},
        ImportCase{"BinaryBytes", {"\x01\xff\xe9t\xc3\xa9\0z\n%\n"s}, "%%\r\n\x01\xff\xe9t\xc3\xa9\0z\r\n%%\r\n"s},
        ImportCase{"AmpersandsAreDoubled", {"AT&T\n&& & &x\tend&\n%\n"}, "%%\r\nAT&&T\r\n&&&& && &&x\tend&&\r\n%%\r\n"},
        ImportCase{"EmptyDatabase", {""}, "%%\r\n"}, ImportCase{"NoDatabase", {}, "%%\r\n"},
        ImportCase{"EntriesDoNotCrossFiles", {"One\n", "Two\n%\n"}, "%%\r\nOne\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{"LineEndAtTheReadEdge", {UpToTheEdge + "\r\n%\nTwo\n"},
            "%%\r\n" + UpToTheEdge + "\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{"SeparatorAcrossTheReadEdge", {UpToTheEdge.substr(1) + "\n%\r\nTwo\n"},
            "%%\r\n" + UpToTheEdge.substr(1) + "\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{"BlanksPastTheBoundAreLeftOut", {"One\n%\n" + ManyBlankLines + "%\nTwo\n%\n" + ManyBlankLines},
            "%%\r\nOne\r\n%%\r\nTwo\r\n%%\r\n"},
        ImportCase{"EntryOfTheMostBytes", {LongestEntry + "\n%\n"}, "%%\r\n" + LongestEntry + "\r\n%%\r\n"}), RowName());

TEST_F(ImportFortunesTest, JoinsTheFilesInTheirOrder)
{
    folder.Write("a", "A\n%\n");
    folder.Write("b", "B\n%\n");
    const Outcome outcome = Import({File("b"), File("a")});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out, "%%\r\nB\r\n%%\r\nA\r\n%%\r\n");
    EXPECT_EQ(outcome.err, "");
}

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
        UnreadableCase{"Folder", "folder", "Is a directory"}), RowName());

TEST_F(ImportFortunesTest, AFailedWriteIsReported)
{
    folder.Write("a", "A\n%\n");
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    char* errBuffer = nullptr;
    std::size_t errSize = 0;
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    EXPECT_EQ(ImportFortunes({File("a")}, "quolmes", full, err), 1);
    std::fclose(full);
    std::fclose(err);
    const std::string said(errBuffer, errSize);
    std::free(errBuffer);
    EXPECT_EQ(said, "quolmes: cannot write the quotations: No space left on device\n");
}

struct TooLongCase {
    const char* name;
    std::string database;
    std::string written;
    int line;
};

class TooLongEntryTest : public ImportFortunesTest, public testing::WithParamInterface<TooLongCase> { };

// An entry past the bound is one line naming the file and the entry's first line; what was
// written before it stays, whole quotations only, and nothing of the files after it.
TEST_P(TooLongEntryTest, StopsTheImportWithOneLine)
{
    folder.Write("big", GetParam().database);
    folder.Write("after", "After\n%\n");
    const Outcome outcome = Import({File("big"), File("after")});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.out, GetParam().written);
    EXPECT_EQ(outcome.err,
        "quolmes: the fortune file \"" + File("big") + "\" has an entry longer than 1048576 bytes, from its line " +
            std::to_string(GetParam().line) + "\n");
}

const std::string MostBytes(MostFortuneEntryBytes, 'w');

INSTANTIATE_TEST_SUITE_P(Rows, TooLongEntryTest,
    testing::Values(TooLongCase{"OneByteTooManyInALine", "Before\n%\n" + MostBytes + "\n%\n", "%%\r\nBefore\r\n%%\r\n", 3},
        TooLongCase{"LineEndOneTooMany", "Before\n%\n" + MostBytes.substr(1) + "\r\n%\n", "%%\r\nBefore\r\n%%\r\n", 3},
        TooLongCase{"LastLineWithoutLineEnd", "Before\n%\n\n" + MostBytes, "%%\r\nBefore\r\n%%\r\n", 3},
        TooLongCase{"TextAfterBlanksPastTheBound", "\n%\n" + std::string(MostFortuneEntryBytes + 10, ' ') + "\nText\n%\n",
            "%%\r\n", 3},
        TooLongCase{"ZeroBytesWithoutALineEnd", std::string(3 * MostFortuneEntryBytes, '\0'), "%%\r\n", 1}),
    RowName());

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

INSTANTIATE_TEST_SUITE_P(FortunesMin, RealDatabaseTest, testing::ValuesIn(Databases), RowName());

} // namespace
