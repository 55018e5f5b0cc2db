#include "quolmes/toolkit/base/MulDiv.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tablerows::PrintTo;

struct MulDivCase {
    const char* name;
    std::int16_t a, b, c;
    std::int32_t expected;
};

// Worked out by hand: a × b / c, rounded to the nearest, exact halves away from zero.
const std::vector<MulDivCase> MulDivCases = {
    {"HalfRoundsUp", 1, 255, 2, 128},
    {"NegativeHalfRoundsDown", 1, -255, 2, -128},
    {"HalfOfAnEvenQuotient", 3, 10, 4, 8},
    {"HalfOfAnOddQuotient", 1, 10, 4, 3},
    {"NegativeBelowHalf", 11, -192, 65, -32},
    {"NegativeFirstFactor", -1, 255, 2, -128},
    {"NegativeDivisor", 1, 255, -2, -128},
    {"ThreeNegatives", -1, -255, -2, -128},
    {"TwoNegativeFactors", -1, -255, 2, 128},
    {"BelowHalfRoundsDown", 1, 9, 4, 2},
    {"NegativeBelowHalfRoundsUp", -1, 9, 4, -2},
    {"ZeroFactor", 0, 1000, 7, 0},
    // The product of two extreme 16-bit values still fits and is not truncated to 16 bits.
    {"LowestSquaredFits", -32768, -32768, 1, 1073741824},
    {"HighestSquaredOverHighest", 32767, 32767, 32767, 32767},
    {"DivisionByZero", 5, 7, 0, -1},
};

class MulDivTest : public testing::TestWithParam<MulDivCase> { };

TEST_P(MulDivTest, RoundsToNearestWithHalvesAwayFromZero)
{
    const MulDivCase& row = GetParam();
    EXPECT_EQ(MulDiv(row.a, row.b, row.c), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, MulDivTest, testing::ValuesIn(MulDivCases), RowName());

} // namespace
