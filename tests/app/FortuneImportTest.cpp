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

using tablerows::PrintTo;

using namespace std::string_literals;

struct ImportCase {
    std::string name;
    std::vector<std::string> databases;
    std::string quotes;
};

class QuotesFromFortunesTest : public testing::TestWithParam<ImportCase> { };

TEST_P(QuotesFromFortunesTest, WritesEachEntryBetweenSeparatorLines)
{
    EXPECT_EQ(QuotesFromFortunes(GetParam().databases), GetParam().quotes);
}

const std::string LongLine(300, 'x');

INSTANTIATE_TEST_SUITE_P(Rows, QuotesFromFortunesTest,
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
        ImportCase{"EntriesDoNotCrossFiles", {"One\n", "Two\n%\n"}, "%%\r\nOne\r\n%%\r\nTwo\r\n%%\r\n"}), RowName());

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
    std::string name;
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
