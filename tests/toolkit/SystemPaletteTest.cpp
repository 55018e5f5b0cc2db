#include "support/TableRows.h"
#include "quolmes/toolkit/graphics/SystemPalette_p.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <string>

namespace {

using tablerows::PrintTo;

struct RoleCase {
    std::string name;
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// A palette in which every group and role has a colour of its own, so that a test sees which one a
// system colour was taken from.
QPalette DistinctPalette()
{
    QPalette palette;
    int n = 1;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(group, static_cast<QPalette::ColorRole>(role), QColor(n++, 0x40, 0x80));
    }
    return palette;
}

class SystemColorsFromPaletteTest : public testing::TestWithParam<RoleCase> { };

TEST_P(SystemColorsFromPaletteTest, TakesEachSystemColourFromItsPaletteRole)
{
    const QPalette palette = DistinctPalette();
    const QColor colour = palette.color(GetParam().group, GetParam().role);
    const std::uint32_t expected = static_cast<std::uint32_t>(colour.red()) | 0x40u << 8 | 0x80u << 16;
    EXPECT_EQ(SystemColorsFromPalette(palette)[static_cast<std::size_t>(GetParam().index)], expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SystemColorsFromPaletteTest,
    testing::Values(RoleCase{"ButtonFace", -clBtnFace - 1, QPalette::Active, QPalette::Button},
        RoleCase{"Window", -clWindow - 1, QPalette::Active, QPalette::Base},
        RoleCase{"WindowText", -clWindowText - 1, QPalette::Active, QPalette::Text},
        RoleCase{"Highlight", -clHighlight - 1, QPalette::Active, QPalette::Highlight},
        RoleCase{"HighlightText", -clHighlightText - 1, QPalette::Active, QPalette::HighlightedText},
        RoleCase{"GrayText", -clGrayText - 1, QPalette::Disabled, QPalette::Text},
        RoleCase{"ButtonShadow", -clBtnShadow - 1, QPalette::Active, QPalette::Dark},
        RoleCase{"ButtonHighlight", -clBtnHighlight - 1, QPalette::Active, QPalette::Light},
        RoleCase{"ButtonText", -clBtnText - 1, QPalette::Active, QPalette::ButtonText},
        RoleCase{"MenuText", -clMenuText - 1, QPalette::Active, QPalette::WindowText}),
    RowName());

TEST(SystemColorsFromPaletteTest, KeepsTheClassicDesktopColour)
{
    EXPECT_EQ(SystemColorsFromPalette(DistinctPalette())[1], ClassicSystemColors()[1]);
}

TEST(ApplyDesktopSystemColorsTest, InstallsTheApplicationPalette)
{
    ApplyDesktopSystemColors();
    EXPECT_EQ(GetSysColor(15), SystemColorsFromPalette(QGuiApplication::palette())[15]);
    ResetSystemColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
}

} // namespace
