#include "quolmes/toolkit/base/MulDiv.h"

#include <gtest/gtest.h>

namespace {

struct MulDivCase {
    std::int16_t a, b, c;
    std::int32_t expected;
};

class MulDivTest : public testing::TestWithParam<MulDivCase> { };

TEST_P(MulDivTest, RoundsToNearestWithHalvesAwayFromZero)
{
    const MulDivCase& row = GetParam();
    EXPECT_EQ(MulDiv(row.a, row.b, row.c), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, MulDivTest,
    testing::Values(MulDivCase{1, 255, 2, 128}, MulDivCase{1, -255, 2, -128}, MulDivCase{3, 10, 4, 8},
        MulDivCase{1, 10, 4, 3}, MulDivCase{11, -192, 65, -32}, MulDivCase{-1, 255, 2, -128},
        MulDivCase{1, 255, -2, -128}, MulDivCase{-1, -255, -2, -128}, MulDivCase{-1, -255, 2, 128},
        MulDivCase{1, 9, 4, 2}, MulDivCase{-1, 9, 4, -2}, MulDivCase{0, 1000, 7, 0},
        // The product of two extreme 16-bit values still fits and is not truncated to 16 bits.
        MulDivCase{-32768, -32768, 1, 1073741824}, MulDivCase{32767, 32767, 32767, 32767}, MulDivCase{5, 7, 0, -1}));

} // namespace
