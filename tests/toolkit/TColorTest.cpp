#include "quolmes/toolkit/base/TColor.h"

#include <gtest/gtest.h>

namespace {

struct NamedColour {
    TColor colour;
    std::uint32_t rgb;
};

class ColorToRGBTest : public testing::TestWithParam<NamedColour> {
protected:
    void SetUp() override { ResetSystemColors(); }
};

TEST_P(ColorToRGBTest, ResolvesNamedAndSystemColours)
{
    EXPECT_EQ(ColorToRGB(GetParam().colour), GetParam().rgb);
}

INSTANTIATE_TEST_SUITE_P(Rows, ColorToRGBTest,
    testing::Values(NamedColour{clBlack, 0x000000}, NamedColour{clOlive, 0x008080}, NamedColour{clNavy, 0x800000},
        NamedColour{clTeal, 0x808000}, NamedColour{clGray, 0x808080}, NamedColour{clSilver, 0xC0C0C0},
        NamedColour{clRed, 0x0000FF}, NamedColour{clYellow, 0x00FFFF}, NamedColour{clAqua, 0xFFFF00},
        NamedColour{clWhite, 0xFFFFFF}, NamedColour{clWindow, 0xFFFFFF}, NamedColour{clWindowText, 0x000000},
        NamedColour{clBtnFace, 0xC0C0C0},
        // A palette-relative value keeps its flag; only negative values are looked up.
        NamedColour{0x02808080, 0x02808080}));

TEST(SystemColourTableTest, FollowsTheInstalledTableAndFallsBackToClassicValues)
{
    SystemColorTable dark = ClassicSystemColors();
    dark[15] = 0x303030;
    SetSystemColors(dark);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0x303030u);
    EXPECT_EQ(clBtnFace, -16) << "the stored value never changes, only its resolution";

    ResetSystemColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
}

TEST(SystemColourTableTest, IndexOutOfRangeGivesBlack)
{
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(SystemColorCount), 0u);
    EXPECT_EQ(ColorToRGB(-22), 0u);
}

} // namespace
