#include "support/TableRows.h"
#include "quolmes/toolkit/graphics/SystemPalette_p.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

struct RoleCase {
    const char* name;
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

// A table in which every system colour differs from every other, so that a test sees which one a
// palette role was made of.
SystemColorTable DistinctColors()
{
    SystemColorTable colours{};
    for (std::size_t index = 0; index < colours.size(); ++index)
        colours[index] = static_cast<std::uint32_t>(0x102030 + index * 0x050301);
    return colours;
}

QColor Expected(std::uint32_t value)
{
    return QColor(
        static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF), static_cast<int>(value >> 16 & 0xFF));
}

struct PaletteRoleCase {
    const char* name;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    int index;
};

class PaletteFromSystemColorsTest : public testing::TestWithParam<PaletteRoleCase> { };

TEST_P(PaletteFromSystemColorsTest, TakesEachRoleFromItsSystemColour)
{
    const SystemColorTable colours = DistinctColors();
    const QPalette palette = PaletteFromSystemColors(colours);
    EXPECT_EQ(palette.color(GetParam().group, GetParam().role),
        Expected(colours[static_cast<std::size_t>(GetParam().index)]));
}

INSTANTIATE_TEST_SUITE_P(Rows, PaletteFromSystemColorsTest,
    testing::Values(PaletteRoleCase{"Button", QPalette::Active, QPalette::Button, -clBtnFace - 1},
        PaletteRoleCase{"InactiveButton", QPalette::Inactive, QPalette::Button, -clBtnFace - 1},
        PaletteRoleCase{"ButtonText", QPalette::Active, QPalette::ButtonText, -clBtnText - 1},
        PaletteRoleCase{"InactiveButtonText", QPalette::Inactive, QPalette::ButtonText, -clBtnText - 1},
        PaletteRoleCase{"DisabledButtonText", QPalette::Disabled, QPalette::ButtonText, -clGrayText - 1},
        PaletteRoleCase{"Window", QPalette::Active, QPalette::Window, -clBtnFace - 1},
        PaletteRoleCase{"WindowText", QPalette::Active, QPalette::WindowText, -clWindowText - 1},
        PaletteRoleCase{"Base", QPalette::Active, QPalette::Base, -clWindow - 1},
        PaletteRoleCase{"Text", QPalette::Active, QPalette::Text, -clWindowText - 1},
        PaletteRoleCase{"DisabledText", QPalette::Disabled, QPalette::Text, -clGrayText - 1},
        PaletteRoleCase{"Light", QPalette::Active, QPalette::Light, -clBtnHighlight - 1},
        PaletteRoleCase{"Dark", QPalette::Active, QPalette::Dark, -clBtnShadow - 1},
        PaletteRoleCase{"Highlight", QPalette::Active, QPalette::Highlight, -clHighlight - 1},
        PaletteRoleCase{"HighlightedText", QPalette::Active, QPalette::HighlightedText, -clHighlightText - 1}),
    RowName());

// The palette read back gives the colours it was made of, for every system colour it carries.
TEST(PaletteFromSystemColorsTest, ReadsBackAsItsSystemColours)
{
    const SystemColorTable classic = ClassicSystemColors();
    const SystemColorTable read = SystemColorsFromPalette(PaletteFromSystemColors(classic));
    for (const TColor colour : {clBtnFace, clBtnText, clWindow, clWindowText, clBtnShadow, clBtnHighlight, clHighlight,
             clHighlightText, clGrayText})
        EXPECT_EQ(read[static_cast<std::size_t>(-colour - 1)], classic[static_cast<std::size_t>(-colour - 1)])
            << colour;
}

TEST(ApplyClassicSystemColorsTest, InstallsTheClassicColoursAndTheirPalette)
{
    SystemColorTable dark = ClassicSystemColors();
    dark[15] = 0x303030;
    SetSystemColors(dark);
    ApplyClassicSystemColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::ButtonText), QColor(Qt::black));
    QGuiApplication::setPalette(QPalette());
}

TEST(ApplyDesktopSystemColorsTest, InstallsTheApplicationPalette)
{
    ApplyDesktopSystemColors();
    EXPECT_EQ(GetSysColor(15), SystemColorsFromPalette(QGuiApplication::palette())[15]);
    ResetSystemColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
}

} // namespace
