#include "quolmes/toolkit/base/TColor.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

struct NamedColour {
    const char* name;
    TColor colour;
    std::uint32_t rgb;
};

const std::vector<NamedColour> NamedColours = {
    {"clBlack", clBlack, 0x000000},
    {"clOlive", clOlive, 0x008080},
    {"clNavy", clNavy, 0x800000},
    {"clTeal", clTeal, 0x808000},
    {"clGray", clGray, 0x808080},
    {"clSilver", clSilver, 0xC0C0C0},
    {"clRed", clRed, 0x0000FF},
    {"clYellow", clYellow, 0x00FFFF},
    {"clAqua", clAqua, 0xFFFF00},
    {"clWhite", clWhite, 0xFFFFFF},
    {"clWindow", clWindow, 0xFFFFFF},
    {"clWindowText", clWindowText, 0x000000},
    {"clBtnFace", clBtnFace, 0xC0C0C0},
    // A palette-relative value keeps its flag; only negative values are looked up.
    {"PaletteRelative", 0x02808080, 0x02808080},
};

class ColorToRGBTest : public testing::TestWithParam<NamedColour> {
protected:
    void SetUp() override { ResetSystemColors(); }
};

TEST_P(ColorToRGBTest, ResolvesNamedAndSystemColours)
{
    EXPECT_EQ(ColorToRGB(GetParam().colour), GetParam().rgb);
}

INSTANTIATE_TEST_SUITE_P(Rows, ColorToRGBTest, testing::ValuesIn(NamedColours), RowName());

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
