#include "QuoteSource.h"
#include "QuoteFileModel.h"
#include "QuoteFixtures.h"
#include "support/FailingReads.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using tablerows::PrintTo;

std::string Repeat(char byte, std::size_t count)
{
    // Parentheses matter here: braces would select the constructor that takes a list of
    // characters.
    return std::string(count, byte);
}

// A file of well-formed quotations, one line each, with CR LF line ends.
std::string WellFormedFile(const std::vector<std::string>& quotations)
{
    // N quotations give N + 1 separator lines and a QuoteCount of N + 1: {"one", "two"} becomes
    // %%, one, %%, two, %% and counts as 3. An empty list leaves only the opening line, which
    // counts as 1.
    std::string bytes = "%%\r\n";
    for (const std::string& quotation : quotations)
        bytes += quotation + "\r\n%%\r\n";
    return bytes;
}

// gtest builds a new fixture for every test and table row, so a file, a recorded caption or a
// failure that sticks to QuoteFile cannot leak from one into the next.
class QuoteSourceTest : public testing::Test {
protected:
    // Draws quotation n through the clock, in debug mode so that the caption confirms the number,
    // and answers what the label got.
    std::string DrawNumber(std::int32_t n)
    {
        // CountQuotes must have run before this, because the number a reading draws depends on the
        // count: 23:59:59.99 draws 4 when the count is 5, but can only draw 1 when it is 2.
        const std::optional<TimeOfDay> reading = ReadingFor(n, source.QuoteCount);
        if (!reading) {
            // The failure is recorded here because the empty text returned next would satisfy a
            // caller that expects an empty label.
            ADD_FAILURE() << "no time of day draws " << n << " of " << source.QuoteCount;
            return {};
        }
        host.Time = *reading;
        host.Arguments = {"DEBUG"};
        // Emptied first, so that text from an earlier draw cannot pass for part of this one.
        source.QuoteText.clear();
        const std::size_t captionsBefore = host.QuoteCaptions.size();
        source.ShowRandomQuote();
        EXPECT_EQ(host.FormCaptions.back(), "Quote number: " + std::to_string(n));
        // Without this check a draw that set no caption would go unnoticed, since back() would
        // still hold the text of the draw before.
        EXPECT_EQ(host.QuoteCaptions.size(), captionsBefore + 1);
        EXPECT_FALSE(source.QuoteFile.IsOpen());
        return host.QuoteCaptions.back();
    }

    // Members are built in the order of declaration, and source is built from the other two, so it
    // has to stay last. It is also destroyed first, while host and folder still exist.
    TempFolder folder;
    FakeHost host;
    TQuoteSource source{host, folder.Path()};
};

struct FileCase {
    const char* name;
    std::string bytes;
    // One more than the highest number that can be drawn, except that a count of 1 still draws
    // number 1.
    std::int32_t quoteCount;
    std::string separator;
    // Quotation numbers and the text the label gets for each.
    std::vector<std::pair<std::int32_t, std::string>> draws;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from QuoteSourceTest.
class QuoteFileTest : public QuoteSourceTest, public testing::WithParamInterface<FileCase> { };

TEST_P(QuoteFileTest, CountsAndDraws)
{
    folder.Write("quotes.txt", GetParam().bytes);
    source.CountQuotes();
    EXPECT_EQ(source.QuoteCount, GetParam().quoteCount);
    EXPECT_EQ(source.Separator.str(), GetParam().separator);
    EXPECT_FALSE(source.QuoteFile.IsOpen());
    for (const auto& [n, text] : GetParam().draws)
        EXPECT_EQ(DrawNumber(n), text) << "quotation " << n;
    // Reaching the end of the file early, as the rows with an empty text do, is an ordinary
    // outcome and must not be recorded as a failure.
    EXPECT_FALSE(source.QuoteFile.Failed());
}

// The same through reads of a few bytes, which put the buffer's edges inside every line.
TEST_P(QuoteFileTest, CountsAndDrawsThroughSmallReads)
{
    folder.Write("quotes.txt", GetParam().bytes);
    TQuoteSource small(host, folder.Path(), {.readSize = 3});
    small.CountQuotes();
    EXPECT_EQ(small.QuoteCount, GetParam().quoteCount);
    EXPECT_EQ(small.Separator.str(), GetParam().separator);
    for (const auto& [n, text] : GetParam().draws) {
        const std::optional<TimeOfDay> reading = ReadingFor(n, small.QuoteCount);
        ASSERT_TRUE(reading.has_value()) << "quotation " << n;
        host.Time = *reading;
        small.QuoteText.clear();
        small.ShowRandomQuote();
        EXPECT_EQ(host.QuoteCaptions.back(), text) << "quotation " << n;
    }
    EXPECT_FALSE(small.QuoteFile.Failed());
}

// Ten lines of 40 letters, a to j. With its CR each line adds 41 bytes to the label, 410 in all,
// well over the limit of 255, although no single line is too long.
const std::string TenLines = [] {
    std::string bytes = "%%\r\n";
    for (char letter = 'a'; letter < 'k'; ++letter)
        bytes += Repeat(letter, 40) + "\r\n";
    return bytes + "%%\r\n";
}();

// Six whole lines take 6 * 41 = 246 bytes, so the cut leaves nine letters g at the end and no
// closing CR.
const std::string TenLinesCut = [] {
    std::string text;
    for (char letter = 'a'; letter < 'k'; ++letter)
        text += Repeat(letter, 40) + "\r";
    return text.substr(0, 255);
}();

// The expected texts hold a CR after each gathered line, whatever line end the file uses. In
// CrBeforeTheEndOfALfFileIsKept the last line is %% plus a CR, which does not equal the separator;
// the count therefore stays 1 and the text ends in two CRs, the line's own and the added one. In
// LongLineContributesItsFirst255Bytes the line fills the text by itself, so its CR no longer fits.
INSTANTIATE_TEST_SUITE_P(Files, QuoteFileTest,
    testing::Values(FileCase{"OneQuotation", "%%\r\nHello\r\n%%\r\n", 2, "%%", {{1, "Hello\r"}}},
        FileCase{"TwoQuotations", "%%\r\nP\r\nQ\r\n%%\r\nR\r\n%%\r\n", 3, "%%", {{1, "P\rQ\r"}, {2, "R\r"}}},
        FileCase{"CrAloneReadsLikeCrLf", "%%\rP\rQ\r%%\rR\r%%\r", 3, "%%", {{1, "P\rQ\r"}, {2, "R\r"}}},
        FileCase{
            "CtrlZAfterTheLastSeparator", "%%\r\nP\r\n%%\r\nR\r\n%%\r\n\x1a%%\r\nS\r\n%%\r\n", 3, "%%", {{2, "R\r"}}},
        FileCase{"LoneLfStaysInsideTheLine", "%%\r\nup\ndown\r\n%%\r\n", 2, "%%", {{1, "up\ndown\r"}}},
        FileCase{"BlankLinesInsideAQuotation", "%%\r\nA\r\n\r\n\r\nB\r\n%%\r\n", 2, "%%", {{1, "A\r\r\rB\r"}}},
        FileCase{
            "SeparatorWithATrailingBlankIsOrdinary", "%%\r\nA\r\n%% \r\nB\r\n%%\r\n", 2, "%%", {{1, "A\r%% \rB\r"}}},
        // The count reaches the indented line through the blanks it skips; the draw does not take
        // it for a separator, so the last number runs off the end and shows nothing.
        FileCase{"IndentedSeparatorCountsButDoesNotDivide", "%%\r\nA\r\n  %%\r\nB\r\n%%\r\n", 3, "%%",
            {{1, "A\r  %%\rB\r"}, {2, ""}}},
        FileCase{
            "TheDrawDividesAtTheFirstLine", "##\r\nA\r\n%%\r\nB\r\n##\r\nC\r\n##\r\n", 2, "##", {{1, "A\r%%\rB\r"}}},
        FileCase{"LongLineContributesItsFirst255Bytes", "%%\r\n" + Repeat('q', 300) + "\r\n%%\r\n", 2, "%%",
            {{1, Repeat('q', 255)}}},
        FileCase{"QuotationIsCutAt255Bytes", TenLines, 2, "%%", {{1, TenLinesCut}}},
        // Both the first line and the closing line are cut to the same 255 bytes, so they match.
        FileCase{"LongFirstLineMatchesItself", Repeat('#', 300) + "\r\nA\r\n" + Repeat('#', 255) + "differs\r\nB\r\n",
            1, Repeat('#', 255), {{1, "A\r"}}},
        FileCase{"LastSeparatorWithoutLineEnd", "%%\r\nA\r\n%%\r\nB\r\n%%", 3, "%%", {{2, "B\r"}}},
        FileCase{"EmptyFile", "", 1, "", {{1, ""}}}, FileCase{"NothingAfterTheFirstLine", "%%\r\n", 1, "%%", {{1, ""}}},
        // Without its closing line a quotation still shows what was gathered up to the end.
        FileCase{"FirstLineNeverRecurs", "%%\r\nA\r\nB\r\n", 1, "%%", {{1, "A\rB\r"}}},
        FileCase{"NoLineEndAtAll", "%% and nothing else", 1, "%% and nothing else", {{1, ""}}},
        // A first line end that is a LF makes every LF a line end, with a CR right before it.
        FileCase{"LfAloneReadsLikeCrLf", "%%\nP\nQ\n%%\nR\n%%\n", 3, "%%", {{1, "P\rQ\r"}, {2, "R\r"}}},
        FileCase{"CrLfAfterAFirstLf", "%%\nP\r\n%%\r\nR\n%%", 3, "%%", {{1, "P\r"}, {2, "R\r"}}},
        FileCase{"LoneCrStaysInsideALfLine", "%%\nup\rdown\n%%\n", 2, "%%", {{1, "up\rdown\r"}}},
        FileCase{"CrBeforeTheEndOfALfFileIsKept", "%%\nA\n%%\r", 1, "%%", {{1, "A\r%%\r\r"}}},
        FileCase{"IndentedSeparatorInALfFile", "%%\nA\n  %%\nB\n%%\n", 3, "%%", {{1, "A\r  %%\rB\r"}, {2, ""}}},
        FileCase{"LongFirstLineEndingInLf", Repeat('#', 300) + "\nA\n" + Repeat('#', 255) + "differs\nB\n", 1,
            Repeat('#', 255), {{1, "A\r"}}},
        FileCase{"CtrlZBeforeTheFirstLineEnd", "%%\x1a\nA\n%%\n", 1, "%%", {{1, ""}}},
        FileCase{"ByteOrderMarkBeforeTheSeparator", "\xEF\xBB\xBF%%\r\nHello\r\n%%\r\n", 2, "%%", {{1, "Hello\r"}}},
        FileCase{"ByteOrderMarkAndLf", "\xEF\xBB\xBF%%\nHello\n%%\n", 2, "%%", {{1, "Hello\r"}}},
        FileCase{"BlankFirstLineSeparatesAtEveryBlankLine", "\r\nA\r\n\r\nB\r\n%%\r\n", 2, "", {{1, "A\r"}}}),
    RowName());

struct GeneratorCase {
    const char* name;
    TimeOfDay time;
    // The four clock fields take one byte each: seconds highest, then hundredths, hour and minute.
    // For 10:20:30.40 that is 30 * 2^24 + 40 * 2^16 + 10 * 2^8 + 20 = 505940500.
    std::uint32_t seed;
    std::uint32_t state;
    std::int32_t n;
};

class GeneratorTest : public testing::TestWithParam<GeneratorCase> { };

// Follows the chain from clock to number one step at a time, so a wrong result points at the step
// that broke. Each step is fed the expected value of the step before, not the computed one.
TEST_P(GeneratorTest, WorkedValuesWithFiveAsCount)
{
    const GeneratorCase& c = GetParam();
    EXPECT_EQ(SeedFromClock(c.time), c.seed);
    EXPECT_EQ(AdvanceSeed(c.seed), c.state);
    EXPECT_EQ(DrawQuoteNumber(c.state, 5), c.n);
}

INSTANTIATE_TEST_SUITE_P(Clock, GeneratorTest,
    testing::Values(GeneratorCase{"At102030_40", {10, 20, 30, 40}, 505940500u, 748323429u, 1},
        GeneratorCase{"At235959_99", {23, 59, 59, 99}, 996349755u, 3535921192u, 4},
        GeneratorCase{"AtMidnight", {0, 0, 0, 0}, 0u, 1u, 1}),
    RowName());

struct DrawCase {
    const char* name;
    std::uint32_t state;
    std::int32_t quoteCount;
    std::int32_t n;
};

class DrawNumberTest : public testing::TestWithParam<DrawCase> { };

TEST_P(DrawNumberTest, StaysBelowTheCount)
{
    EXPECT_EQ(DrawQuoteNumber(GetParam().state, GetParam().quoteCount), GetParam().n);
}

// With the highest state the product is count * 2^32 - count, so its upper half is count - 1, the
// last number that may be drawn.
constexpr std::uint32_t Top = 0xFFFFFFFFu;
constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(Arithmetic, DrawNumberTest,
    testing::Values(DrawCase{"ZeroGivesOne", 0u, 5, 1}, DrawCase{"OneGivesOne", 858993460u, 5, 1},
        DrawCase{"TwoIsTwo", 1717986919u, 5, 2}, DrawCase{"TopOfFive", Top, 5, 4}, DrawCase{"CountOfOne", Top, 1, 1},
        DrawCase{"CountOfZero", Top, 0, 1}, DrawCase{"TopOf32767", Top, 32767, 32766},
        DrawCase{"TopOf65535", Top, 65535, 65534},
        // These need the product in 64 bits.
        DrawCase{"TopOf40001", Top, 40001, 40000}, DrawCase{"HalfOf40001", 0x80000000u, 40001, 20000},
        DrawCase{"TopOfTheLargestCount", Top, Largest, Largest - 1}),
    RowName());

// Joins the parts tested separately above: four quotations give the count of 5 used in the
// generator table, so the same clock readings must lead to quotations 4 and 1.
TEST_F(QuoteSourceTest, DrawsTheWorkedNumbersFromTheClock)
{
    folder.Write("quotes.txt", WellFormedFile({"one", "two", "three", "four"}));
    source.CountQuotes();
    // Fatal on a mismatch, because the numbers expected below hold only for a count of 5.
    ASSERT_EQ(source.QuoteCount, 5);
    host.Arguments = {"DEBUG"};

    host.Time = {23, 59, 59, 99};
    source.ShowRandomQuote();
    EXPECT_EQ(host.FormCaptions.back(), "Quote number: 4");
    EXPECT_EQ(host.QuoteCaptions.back(), "four\r");

    host.Time = {10, 20, 30, 40};
    // The source is used a second time, so the text of quotation 4 is cleared before the next
    // draw.
    source.QuoteText.clear();
    source.ShowRandomQuote();
    EXPECT_EQ(host.FormCaptions.back(), "Quote number: 1");
    EXPECT_EQ(host.QuoteCaptions.back(), "one\r");
}

struct DebugCase {
    const char* name;
    std::vector<std::string> arguments;
    bool debug;
};

class DebugCaptionTest : public QuoteSourceTest, public testing::WithParamInterface<DebugCase> { };

// One quotation gives a count of 2, for which the draw can only be 1, so the clock needs no
// setting.
TEST_P(DebugCaptionTest, OnlyAFirstArgumentDebugWritesTheCaption)
{
    folder.Write("quotes.txt", WellFormedFile({"Hello"}));
    source.CountQuotes();
    host.Arguments = GetParam().arguments;
    source.ShowRandomQuote();
    // Comparing the whole list also catches a caption that is written twice.
    if (GetParam().debug)
        EXPECT_EQ(host.FormCaptions, std::vector<std::string>{"Quote number: 1"});
    else
        EXPECT_TRUE(host.FormCaptions.empty());
    EXPECT_EQ(host.QuoteCaptions.back(), "Hello\r");
}

// Each argument is taken as given: blanks inside one do not split it, and an empty first argument
// still counts as the first.
INSTANTIATE_TEST_SUITE_P(CommandLines, DebugCaptionTest,
    testing::Values(DebugCase{"Capitals", {"DEBUG"}, true}, DebugCase{"SmallLetters", {"debug"}, true},
        DebugCase{"MixedCase", {"DeBuG"}, true}, DebugCase{"FollowedByAnotherArgument", {"debug", "more"}, true},
        DebugCase{"NoArgument", {}, false}, DebugCase{"EmptyFirstArgument", {"", "DEBUG"}, false},
        DebugCase{"OnlyBlanks", {"   "}, false}, DebugCase{"BlanksAround", {" \t debug  "}, false},
        DebugCase{"BlankInsideTheArgument", {"DEBUG more"}, false},
        DebugCase{"TrailingCharacters", {"DEBUGGER"}, false}, DebugCase{"LeadingCharacters", {"-debug"}, false},
        DebugCase{"SecondArgument", {"quiet", "DEBUG"}, false}, DebugCase{"QuotesAreNotRemoved", {"\"DEBUG\""}, false}),
    RowName());

// For example 10:20:30 gives (10 * 60 + 20) * 60 + 30 = 37230. Hundredths are left out, so
// readings within one second compare equal.
int SecondOfDay(int hour, int minute, int second)
{
    return (hour * 60 + minute) * 60 + second;
}

// From the clock the reading takes: time() reads a coarser clock, which can still show the second
// before the one the reading was taken in.
int LocalSecondOfDay()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return SecondOfDay(local.tm_hour, local.tm_min, local.tm_sec);
}

// A zone five and a half hours east of UTC, so that a reading in UTC would stand out.
TEST(LocalClockTest, ReadsTheLocalTimeOfDay)
{
    const char* savedZone = std::getenv("TZ");
    const std::string saved = savedZone != nullptr ? savedZone : "";
    ::setenv("TZ", "QLM-05:30", 1);
    ::tzset();

    const int before = LocalSecondOfDay();
    const TimeOfDay reading = LocalClock().CurrentTime();
    const int after = LocalSecondOfDay();

    if (savedZone != nullptr)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();

    EXPECT_GE(reading.hundredths, 0);
    EXPECT_LE(reading.hundredths, 99);
    if (after < before)
        GTEST_SKIP() << "the reading straddled midnight";
    const int seconds = SecondOfDay(reading.hour, reading.minute, reading.second);
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
}

// A read that fails anywhere in the file, after a count that read well: the label gets whole lines
// from the start of the quotation drawn, never the line the failure cut short, whether the draw
// read from the first byte or from the checkpoint after the quotation's separator line.
struct FailedReadCase {
    const char* name;
    std::string bytes;
    std::int32_t n;
};

class FailedReadTest : public testing::TestWithParam<FailedReadCase> { };

TEST_P(FailedReadTest, ShowsOnlyWholeLinesFromTheStartOfTheQuotation)
{
    const FailedReadCase& row = GetParam();
    TempFolder folder;
    folder.Write("quotes.txt", row.bytes);
    const std::string quotation = QuoteInModel(row.bytes, "%%", row.n);
    for (const bool fromCheckpoint : {false, true}) {
        for (const std::size_t readSize : {TTextFile::BufferSize, std::size_t{3}}) {
            const std::string reads =
                (fromCheckpoint ? "from the checkpoint, reads of " : "from the first byte, reads of ") +
                std::to_string(readSize);
            for (off_t failAt = 0; failAt <= static_cast<off_t>(row.bytes.size()); ++failAt) {
                FakeHost host;
                // The file is small: indexed only when the source is told to index any file.
                TQuoteSource source(host, folder.Path(),
                    {.readSize = readSize,
                        .settledAfter = std::chrono::nanoseconds(0),
                        .indexedFrom = fromCheckpoint ? 0 : QuoteReading::IndexedFrom});
                source.CountQuotes();
                host.Time = ReadingFor(row.n, source.QuoteCount).value();
                source.ShowRandomQuote();
                ASSERT_EQ(host.QuoteCaptions.back(), quotation) << reads;
                ASSERT_EQ(source.QuoteFile.BytesRead() < row.bytes.size(), fromCheckpoint) << reads;

                source.QuoteText.clear();
                {
                    const ReadsFailingFrom failing(failAt);
                    source.ShowRandomQuote();
                }
                const std::string& shown = host.QuoteCaptions.back();
                const bool wholeLines = shown.empty() || shown.ends_with('\r');
                EXPECT_TRUE(wholeLines && quotation.starts_with(shown))
                    << "shown \"" << shown << "\" with a read failing at " << failAt << ", " << reads;
                // The quotation is the last one: every draw of it reads on to the end of the file.
                EXPECT_TRUE(source.QuoteFile.Failed()) << "a read failing at " << failAt << ", " << reads;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FailedReadTest,
    testing::Values(FailedReadCase{"EmptyQuotationBeforeASeparator", "%%\nQ1\n%%\n%%\nQ3\n%%\n", 2},
        FailedReadCase{"TwoLinesAfterOneLf", "%%\nzero\n%%\nfirst\nsecond line\n%%\n", 2},
        FailedReadCase{"TwoLinesAfterOneCrLf", "%%\r\nzero\r\n%%\r\nfirst\r\nsecond line\r\n%%\r\n", 2},
        FailedReadCase{"TwoLinesAfterOneCr", "%%\rzero\r%%\rfirst\rsecond line\r%%\r", 2}),
    RowName());

// The failed open is remembered: a file that appears later is not read, and the count stays 1.
TEST_F(QuoteSourceTest, AMissingFileActsAsAnEmptyOneForTheWholeRun)
{
    host.Arguments = {"debug"};
    source.CountQuotes();
    EXPECT_EQ(source.QuoteCount, 1);
    EXPECT_EQ(source.Separator.str(), "");
    EXPECT_TRUE(source.QuoteFile.Failed());

    source.ShowRandomQuote();
    EXPECT_EQ(host.FormCaptions.back(), "Quote number: 1");
    EXPECT_EQ(host.QuoteCaptions.back(), "");

    // A valid file now exists, so the empty caption below can only come from the failure that was
    // kept.
    folder.Write("quotes.txt", WellFormedFile({"Too late"}));
    source.QuoteText.clear();
    source.ShowRandomQuote();
    EXPECT_EQ(host.FormCaptions.back(), "Quote number: 1");
    EXPECT_EQ(host.QuoteCaptions.back(), "");
    EXPECT_FALSE(source.QuoteFile.IsOpen());
    EXPECT_EQ(source.QuoteCount, 1);
}

// What takes the place of quotes.txt in the folder.
struct IntruderCase {
    const char* name;
    // Receives the full path of quotes.txt, where nothing exists yet, and creates the intruder
    // there.
    std::function<void(const std::filesystem::path&)> make;
};

class NotARegularFileTest : public QuoteSourceTest, public testing::WithParamInterface<IntruderCase> { };

// None of these may block the reader or feed it without end.
TEST_P(NotARegularFileTest, IsAFailedOpen)
{
    GetParam().make(folder.Path() / "quotes.txt");
    // An ASSERT inside make returns only from that function, so the test has to ask whether it
    // failed.
    ASSERT_FALSE(HasFatalFailure());
    source.CountQuotes();
    EXPECT_TRUE(source.QuoteFile.Failed());
    EXPECT_EQ(source.QuoteCount, 1);
    EXPECT_EQ(source.Separator.str(), "");
    EXPECT_EQ(DrawNumber(1), "");
}

// The row for /dev/null matters because that device reads like an empty file; only Failed() tells
// the two apart.
INSTANTIATE_TEST_SUITE_P(Intruders, NotARegularFileTest,
    testing::Values(IntruderCase{"Directory", [](const auto& path) { std::filesystem::create_directory(path); }},
        IntruderCase{"Fifo", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        IntruderCase{"EndlessDevice", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        IntruderCase{"EmptyDevice", [](const auto& path) { std::filesystem::create_symlink("/dev/null", path); }}),
    RowName());

// The file of three quotations that the program counted at start-up, before it changed.
const std::string CountedFile = "%%\r\nFirst\r\n%%\r\nSecond\r\n%%\r\nThird one\r\nThird two\r\n%%\r\n";

struct ChangeCase {
    const char* name;
    std::function<void(const TempFolder&)> change;
    std::int32_t n;
    std::string text;
    // True where the file can no longer be opened as a regular file. Altered or shortened content
    // leaves it false, and a later draw reads the file again.
    bool failsForGood;
};

// remove() also takes away an empty directory or a FIFO, and a name that is already gone is no
// error. The test relies on this when it clears up after any of the changes.
void RemoveQuotes(const TempFolder& folder)
{
    std::filesystem::remove(folder.Path() / "quotes.txt");
}

class ChangedAfterCountTest : public QuoteSourceTest, public testing::WithParamInterface<ChangeCase> { };

// A draw always ends and closes the file; the label gets the text gathered before the file gave
// out, and the count and the separator stay as counted.
TEST_P(ChangedAfterCountTest, DrawEndsWithWhatWasGathered)
{
    folder.Write("quotes.txt", CountedFile);
    source.CountQuotes();
    ASSERT_EQ(source.QuoteCount, 4);
    GetParam().change(folder);
    // GTEST_SKIP and ASSERT inside a change leave only the lambda, so the test must stop here
    // itself.
    if (IsSkipped() || HasFatalFailure())
        return;

    EXPECT_EQ(DrawNumber(GetParam().n), GetParam().text);
    EXPECT_EQ(source.QuoteFile.Failed(), GetParam().failsForGood);
    EXPECT_EQ(source.QuoteCount, 4);
    EXPECT_EQ(source.Separator.str(), "%%");

    // Put back as counted, the file reads again unless the failure has stuck.
    RemoveQuotes(folder);
    folder.Write("quotes.txt", CountedFile);
    EXPECT_EQ(DrawNumber(1), GetParam().failsForGood ? "" : "First\r");
}

// CountedFile ends in an 11-byte line and a 4-byte separator line. Cutting 10 bytes removes the
// separator and the last 6 bytes of "Third two" with its line end, which leaves "Third".
// SeparatorsChanged expects an empty text because the draw still looks for the counted %%; taking
// ## from the new first line would have found "Second".
INSTANTIATE_TEST_SUITE_P(Changes, ChangedAfterCountTest,
    testing::Values(ChangeCase{"ShortenedBeforeTheQuotation",
                        [](const auto& f) { f.Write("quotes.txt", "%%\r\nFirst\r\n%%\r\n"); }, 3, "", false},
        ChangeCase{"CutInsideTheQuotation",
            [](const auto& f) { std::filesystem::resize_file(f.Path() / "quotes.txt", CountedFile.size() - 10); }, 3,
            "Third one\rThird\r", false},
        ChangeCase{"SeparatorsChanged",
            [](const auto& f) { f.Write("quotes.txt", "##\r\nFirst\r\n##\r\nSecond\r\n##\r\n"); }, 2, "", false},
        ChangeCase{"Removed", RemoveQuotes, 3, "", true},
        ChangeCase{"ReplacedByADirectory",
            [](const auto& f) {
                RemoveQuotes(f);
                std::filesystem::create_directory(f.Path() / "quotes.txt");
            },
            2, "", true},
        ChangeCase{"ReplacedByAFifo",
            [](const auto& f) {
                // mkfifo fails when the name already exists, so the counted file has to go first.
                RemoveQuotes(f);
                ASSERT_EQ(::mkfifo((f.Path() / "quotes.txt").c_str(), 0600), 0);
            },
            2, "", true},
        ChangeCase{"MadeUnreadable",
            [](const auto& f) {
                if (::geteuid() == 0)
                    GTEST_SKIP() << "the superuser reads files without read permission";
                std::filesystem::permissions(f.Path() / "quotes.txt", std::filesystem::perms::none);
            },
            3, "", true}),
    RowName());

TEST_F(QuoteSourceTest, ReadsASparseGigabyteWithoutEnd)
{
    // One short quotation, then a gigabyte of zero bytes: blanks to the count, one endless line
    // to the draw.
    folder.Write("quotes.txt", "%%\r\nHello\r\n");
    const int descriptor = ::open((folder.Path() / "quotes.txt").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    // Extends the file to 2^30 bytes without writing them; the added range reads as zeros.
    ASSERT_EQ(::ftruncate(descriptor, off_t{1} << 30), 0);
    ::close(descriptor);

    source.CountQuotes();
    EXPECT_EQ(source.QuoteCount, 1);
    EXPECT_EQ(source.Separator.str(), "%%");
    // "Hello" and its CR take 6 bytes, so 249 zero bytes fill the text up to its limit of 255.
    EXPECT_EQ(DrawNumber(1), ("Hello\r" + Repeat('\0', 255)).substr(0, 255));
    EXPECT_FALSE(source.QuoteFile.Failed());
}

TEST_F(QuoteSourceTest, CountsAndDrawsBeyond32766Quotations)
{
    // Large enough that neither the count nor the highest number fits a signed 16-bit integer.
    constexpr std::int32_t Quotations = 40000;
    std::vector<std::string> quotations;
    for (std::int32_t k = 1; k <= Quotations; ++k)
        quotations.push_back("Quotation " + std::to_string(k));
    folder.Write("quotes.txt", WellFormedFile(quotations));

    source.CountQuotes();
    ASSERT_EQ(source.QuoteCount, Quotations + 1);

    // Every quotation has a time of day that draws it.
    const auto readings = ReadingsByNumber(source.QuoteCount);
    // Slots are indexed by quotation number, so slot 0 is left out. A day has 8,640,000 hundredths
    // of a second, about 216 for each of the numbers.
    for (std::int32_t k = 1; k <= Quotations; ++k)
        EXPECT_TRUE(readings[static_cast<std::size_t>(k)].has_value()) << "quotation " << k;

    // The draws cover both ends and the two numbers around the signed 16-bit limit, 32767.
    for (std::int32_t k : {1, 32766, 32767, Quotations})
        EXPECT_EQ(DrawNumber(k), "Quotation " + std::to_string(k) + "\r");
}

} // namespace
