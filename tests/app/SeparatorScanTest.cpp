#include "SeparatorScan.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using tablerows::PrintTo;

struct ScanCase {
    const char* name;
    // Repeated to well past any vector width; the scan starts after the first two bytes.
    std::string unit;
    bool lineFeeds;
    // Plain separators per unit, and whether a unit holds a '%' that only a byte-by-byte look can
    // settle, which stops the scan at once.
    int plainPerUnit;
    bool stops;
};

class SeparatorScanTest : public testing::TestWithParam<ScanCase> { };

// Whatever the scan counts before it stops is exactly the plain separators in front of its stop,
// and it stops no later than the first byte it cannot settle.
TEST_P(SeparatorScanTest, CountsPlainSeparatorsAndStopsAtAnyOther)
{
    const ScanCase& row = GetParam();
    std::string bytes = "\r\n";
    constexpr int Units = 64;
    for (int k = 0; k < Units; ++k)
        bytes += row.unit;
    const char* begin = bytes.data() + 2;
    const char* end = bytes.data() + bytes.size();
    const SeparatorScan scan = ScanPlainSeparators(begin, end, end, row.lineFeeds);

    ASSERT_GE(scan.stop, begin);
    ASSERT_LE(scan.stop, end);
    const auto scanned = static_cast<std::size_t>(scan.stop - begin);
    if (row.stops) {
        EXPECT_LE(scanned, bytes.find('%', 2)) << "stops before the first doubtful '%'";
        EXPECT_EQ(scan.counted, 0);
        return;
    }
    // Only the last few bytes, which the scan needs to look past, are left to the caller.
    EXPECT_GE(scanned + 256 + 3, bytes.size() - 2);
    // Every plain separator lies in whole in front of the stop or starts at or after it.
    std::int64_t expected = 0;
    for (std::size_t at = 2; at < static_cast<std::size_t>(scan.stop - bytes.data()); ++at)
        expected += bytes.compare(at, 2, "%%") == 0 && (bytes[at - 1] == '\r' || bytes[at - 1] == '\n') ? 1 : 0;
    EXPECT_EQ(scan.counted, expected);
    EXPECT_GT(scan.counted, static_cast<std::int64_t>(row.plainPerUnit) * (Units / 2));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SeparatorScanTest,
    testing::Values(ScanCase{"CrLfFile", "A saying.\r\n%%\r\n", false, 1, false},
        ScanCase{"CrFile", "A saying.\r%%\r", false, 1, false}, ScanCase{"LfFile", "A saying.\n%%\n", true, 1, false},
        ScanCase{"CrLfInALfFile", "A saying.\r\n%%\r\n", true, 1, false},
        ScanCase{"PercentInsideTheText", "100% sure, 50%% off\r\n%%\r\n", false, 1, false},
        // A '%' of the text right before the line end that the separator follows.
        ScanCase{"PercentEndingALine", "It is 50%\n%%\n", true, 1, false},
        ScanCase{"IndentedSeparator", "A saying.\r\n %%\r\n", false, 0, true},
        ScanCase{"SeparatorWithTrailingBlank", "A saying.\r\n%% \r\n", false, 0, true},
        ScanCase{"LonePercentLine", "A saying.\r\n%\r\n", false, 0, true},
        // A lone LF is no line end in a CR file, and a lone CR none in a LF file.
        ScanCase{"LoneLfInACrFile", "A saying.\n%%\r", false, 0, true},
        ScanCase{"LoneCrInALfFile", "A saying.\r%%\n", true, 0, true},
        ScanCase{"CrWithoutLfInALfFile", "A saying.\n%%\rx\n", true, 0, true}),
    RowName());

// The plain shape the scan counts, byte by byte, as the caller's search settles it.
bool IsPlainSeparator(const std::string& bytes, std::size_t at, bool lineFeeds)
{
    if (at < 2 || bytes.compare(at, 2, "%%") != 0 || at + 3 >= bytes.size())
        return false;
    const char before = bytes[at - 1];
    const char after = bytes[at + 2];
    if (lineFeeds)
        return before == '\n' && (after == '\n' || (after == '\r' && bytes[at + 3] == '\n'));
    return (before == '\r' || (before == '\n' && bytes[at - 2] == '\r')) && after == '\r';
}

bool IsDoubtful(const std::string& bytes, std::size_t at, bool lineFeeds)
{
    return bytes[at] == '%' && static_cast<unsigned char>(bytes[at - 1]) < 33 &&
        !IsPlainSeparator(bytes, at, lineFeeds);
}

// A line long enough that the separators after it lie more than a block apart, as in most files.
constexpr std::string_view Saying =
    "A saying of ordinary words, long enough that the separators around it lie far apart.";

struct ProbeCase {
    const char* name;
    // Line ends and separators after the saying, repeated around the probe.
    std::string background;
    // Put in at every offset of a stretch of several blocks, over the background's bytes.
    std::string probe;
    bool lineFeeds;
};

class SeparatorProbeTest : public testing::TestWithParam<ProbeCase> {
protected:
    // Scans bytes from their third on and holds the result to the byte-by-byte model.
    static void ExpectAsTheModel(const std::string& bytes, bool lineFeeds, std::size_t probeAt)
    {
        const char* begin = bytes.data() + 2;
        const char* end = bytes.data() + bytes.size();
        const SeparatorScan scan = ScanPlainSeparators(begin, end, end, lineFeeds);
        ASSERT_GE(scan.stop, begin);
        ASSERT_LE(scan.stop, end);
        const auto stop = static_cast<std::size_t>(scan.stop - bytes.data());
        std::int64_t expected = 0;
        for (std::size_t at = 2; at < stop; ++at) {
            ASSERT_FALSE(IsDoubtful(bytes, at, lineFeeds))
                << "passed a doubtful '%' at " << at << ", probe at " << probeAt;
            expected += IsPlainSeparator(bytes, at, lineFeeds) ? 1 : 0;
        }
        EXPECT_EQ(scan.counted, expected) << "probe at " << probeAt;
        bool doubtful = false;
        for (std::size_t at = 2; at < bytes.size(); ++at)
            doubtful = doubtful || IsDoubtful(bytes, at, lineFeeds);
        if (!doubtful) {
            EXPECT_GE(stop + 256 + 3, bytes.size()) << "stopped early, probe at " << probeAt;
        }
    }

    static std::string Background(const ProbeCase& row, std::size_t size)
    {
        std::string bytes = row.lineFeeds ? "\n" : "\r";
        bytes += bytes;
        while (bytes.size() < size) {
            bytes += Saying;
            bytes += row.background;
        }
        bytes.resize(size);
        return bytes;
    }
};

// The scan takes several 64-byte blocks a step; a separator may straddle any two of them or the
// steps, a doubtful line may sit in any block of a step, and either may end right at the end.
TEST_P(SeparatorProbeTest, CountsAndStopsAsTheModelWhereverTheProbeLies)
{
    const ProbeCase& row = GetParam();
    constexpr std::size_t Size = 2048;
    constexpr std::size_t Stretch = 5 * 64;
    for (std::size_t offset = 0; offset < Stretch; ++offset) {
        std::string inside = Background(row, Size);
        inside.replace(512 + offset, row.probe.size(), row.probe);
        ExpectAsTheModel(inside, row.lineFeeds, 512 + offset);

        std::string atTheEnd = Background(row, Size);
        atTheEnd.replace(Size - row.probe.size() - offset, row.probe.size(), row.probe);
        ExpectAsTheModel(atTheEnd, row.lineFeeds, Size - row.probe.size() - offset);
    }
}

INSTANTIATE_TEST_SUITE_P(Probes, SeparatorProbeTest,
    testing::Values(ProbeCase{"CrLfSeparatorInACrFile", "\r\n%%\r\n", "\r\n%%\r\n", false},
        ProbeCase{"CrSeparatorInACrFile", "\r%%\r", "\r%%\r", false},
        ProbeCase{"LfSeparatorInALfFile", "\n%%\n", "\n%%\n", true},
        ProbeCase{"CrLfSeparatorInALfFile", "\r\n%%\r\n", "\r\n%%\r\n", true},
        ProbeCase{"IndentedSeparatorInACrFile", "\r\n%%\r\n", "\r\n %%\r\n", false},
        ProbeCase{"LonePercentLineInALfFile", "\n%%\n", "\n%\n", true},
        ProbeCase{"LoneLfBeforeASeparatorInACrFile", "\r%%\r", "x\n%%\r", false},
        ProbeCase{"PercentPairInsideTheText", "\r\n%%\r\n", "50%% off", false},
        ProbeCase{"PercentEndingTheLineBeforeASeparator", "\n%%\n", "50%\n%%\n", true},
        ProbeCase{"SeparatorsBackToBack", "\r\n%%\r\n", "\r\n%%\r\n%%\r\n", false},
        ProbeCase{"LfSeparatorsBackToBackInALfFile", "\n%%\n", "\n%%\n%%\n", true},
        ProbeCase{"IndentedSeparatorInALfFile", "\n%%\n", "\n\t%%\n", true},
        ProbeCase{"SeparatorWithTrailingBlankInALfFile", "\r\n%%\r\n", "\r\n%% \r\n", true},
        ProbeCase{"LoneCrAfterASeparatorInALfFile", "\n%%\n", "\n%%\rx\n", true},
        ProbeCase{"ThreePercentLineInACrFile", "\r%%\r", "\r%%%\r", false},
        ProbeCase{"LoneLfAfterASeparatorInACrFile", "\r\n%%\r\n", "\r\n%%\n", false}),
    RowName());

struct DueCase {
    const char* name;
    // A quotation and its separator, repeated; its length shares no factor with a step's or a
    // block's, so that the separators fall at every place of them.
    std::string unit;
    bool lineFeeds;
};

class SeparatorScanDueAnywhereTest : public testing::TestWithParam<DueCase> { };

// A checkpoint may fall due at any byte of a step or of a block; every separator the scan counts
// ends, line end and all, before it, and the scan comes close enough to it to leave only a few
// separators to the caller.
TEST_P(SeparatorScanDueAnywhereTest, CountsOnlySeparatorsThatEndBeforeTheOffsetDue)
{
    const DueCase& row = GetParam();
    std::string bytes = row.lineFeeds ? "\n\n" : "\r\n";
    while (bytes.size() < 8192)
        bytes += row.unit;
    const char* begin = bytes.data() + 2;
    const char* end = bytes.data() + bytes.size();
    // Far enough that a separator lies at every place of a step just before the offset due.
    constexpr std::size_t First = 512;
    for (std::size_t offset = First; offset < First + 6400; ++offset) {
        const char* due = bytes.data() + offset;
        const SeparatorScan scan = ScanPlainSeparators(begin, end, due, row.lineFeeds);
        ASSERT_GE(scan.stop, begin);
        const auto stop = static_cast<std::size_t>(scan.stop - bytes.data());
        std::int64_t expected = 0;
        for (std::size_t at = 2; at < stop; ++at) {
            if (!IsPlainSeparator(bytes, at, row.lineFeeds))
                continue;
            ++expected;
            // The line end taken with it: one byte, or a CR LF.
            const std::size_t ends = at + 2 + (bytes[at + 2] == '\r' && bytes[at + 3] == '\n' ? 2 : 1);
            EXPECT_LT(ends, offset) << "counted a separator that reaches the offset due " << offset;
        }
        EXPECT_EQ(scan.counted, expected) << "due at " << offset;
        EXPECT_GT(stop + 256 + 4, offset) << "stopped far short of the offset due " << offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SeparatorScanDueAnywhereTest,
    testing::Values(DueCase{"CrLfInACrFile", "A saying, so.\r\n%%\r\n", false},
        DueCase{"CrFile", "A saying, so.\r%%\r", false}, DueCase{"LfFile", "A saying, so.\n%%\n", true},
        DueCase{"CrLfInALfFile", "A saying, so.\r\n%%\r\n", true}),
    RowName());

TEST(SeparatorScanDueTest, StopsShortOfTheOffsetDue)
{
    std::string bytes = "\r\n";
    while (bytes.size() < 4096)
        bytes += "A saying.\r\n%%\r\n";
    const char* begin = bytes.data() + 2;
    const char* due = bytes.data() + 1000;
    const SeparatorScan scan = ScanPlainSeparators(begin, bytes.data() + bytes.size(), due, false);
    EXPECT_LT(scan.stop + 4, due) << "a separator ending at the offset due is left to the caller";
    EXPECT_GT(scan.stop + 256 + 4, due);
}

} // namespace
