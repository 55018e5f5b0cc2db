#include "SeparatorScan.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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
