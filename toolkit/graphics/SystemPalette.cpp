#include "quolmes/toolkit/graphics/SystemPalette_p.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace quolmes {

namespace {

struct PaletteSource {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The palette colour behind each system colour, by system-colour index; none for the desktop.
constexpr std::array<std::optional<PaletteSource>, SystemColorCount> Sources = {{
    PaletteSource{QPalette::Active, QPalette::Button}, // scroll bar
    std::nullopt, // desktop background
    PaletteSource{QPalette::Active, QPalette::Highlight}, // active caption
    PaletteSource{QPalette::Active, QPalette::Window}, // inactive caption
    PaletteSource{QPalette::Active, QPalette::Window}, // menu
    PaletteSource{QPalette::Active, QPalette::Base}, // window background
    PaletteSource{QPalette::Active, QPalette::Shadow}, // window frame
    PaletteSource{QPalette::Active, QPalette::WindowText}, // menu text
    PaletteSource{QPalette::Active, QPalette::Text}, // window text
    PaletteSource{QPalette::Active, QPalette::HighlightedText}, // caption text
    PaletteSource{QPalette::Active, QPalette::Button}, // active border
    PaletteSource{QPalette::Inactive, QPalette::Button}, // inactive border
    PaletteSource{QPalette::Active, QPalette::Base}, // application workspace
    PaletteSource{QPalette::Active, QPalette::Highlight}, // highlight
    PaletteSource{QPalette::Active, QPalette::HighlightedText}, // highlight text
    PaletteSource{QPalette::Active, QPalette::Button}, // button face
    PaletteSource{QPalette::Active, QPalette::Dark}, // button shadow
    PaletteSource{QPalette::Disabled, QPalette::Text}, // grey text
    PaletteSource{QPalette::Active, QPalette::ButtonText}, // button text
    PaletteSource{QPalette::Inactive, QPalette::WindowText}, // inactive caption text
    PaletteSource{QPalette::Active, QPalette::Light}, // button highlight
}};

std::uint32_t ToColorValue(const QColor& colour)
{
    return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8 |
        static_cast<std::uint32_t>(colour.blue()) << 16;
}

QColor FromColorValue(std::uint32_t value)
{
    return QColor(
        static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF), static_cast<int>(value >> 16 & 0xFF));
}

// Indices of the system colours the palette is made of.
constexpr std::size_t WindowBackground = 5;
constexpr std::size_t WindowFrame = 6;
constexpr std::size_t WindowText = 8;
constexpr std::size_t Highlight = 13;
constexpr std::size_t HighlightText = 14;
constexpr std::size_t ButtonFace = 15;
constexpr std::size_t ButtonShadow = 16;
constexpr std::size_t GrayText = 17;
constexpr std::size_t ButtonText = 18;
constexpr std::size_t ButtonHighlight = 20;

} // namespace

SystemColorTable SystemColorsFromPalette(const QPalette& palette)
{
    SystemColorTable colours = ClassicSystemColors();
    for (std::size_t index = 0; index < Sources.size(); ++index) {
        if (const std::optional<PaletteSource>& source = Sources[index])
            colours[index] = ToColorValue(palette.color(source->group, source->role));
    }
    return colours;
}

QPalette PaletteFromSystemColors(const SystemColorTable& colours)
{
    const auto colour = [&colours](std::size_t index) { return FromColorValue(colours[index]); };
    // Qt's bevels use two shades between the face and its light and dark edges.
    const auto between = [](const QColor& one, const QColor& other) {
        return QColor(
            (one.red() + other.red()) / 2, (one.green() + other.green()) / 2, (one.blue() + other.blue()) / 2);
    };
    const QColor face = colour(ButtonFace);
    QPalette palette;
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::WindowText, colour(WindowText));
    palette.setColor(QPalette::Base, colour(WindowBackground));
    palette.setColor(QPalette::AlternateBase, colour(WindowBackground));
    palette.setColor(QPalette::Text, colour(WindowText));
    palette.setColor(QPalette::PlaceholderText, colour(GrayText));
    palette.setColor(QPalette::ToolTipBase, colour(WindowBackground));
    palette.setColor(QPalette::ToolTipText, colour(WindowText));
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ButtonText, colour(ButtonText));
    palette.setColor(QPalette::BrightText, colour(HighlightText));
    palette.setColor(QPalette::Light, colour(ButtonHighlight));
    palette.setColor(QPalette::Midlight, between(face, colour(ButtonHighlight)));
    palette.setColor(QPalette::Mid, between(face, colour(ButtonShadow)));
    palette.setColor(QPalette::Dark, colour(ButtonShadow));
    palette.setColor(QPalette::Shadow, colour(WindowFrame));
    palette.setColor(QPalette::Highlight, colour(Highlight));
    palette.setColor(QPalette::HighlightedText, colour(HighlightText));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, colour(GrayText));
    return palette;
}

void ApplyDesktopSystemColors()
{
    if (qGuiApp == nullptr) {
        ResetSystemColors();
        return;
    }
    SetSystemColors(SystemColorsFromPalette(QGuiApplication::palette()));
}

void ApplyClassicSystemColors()
{
    ResetSystemColors();
    if (qGuiApp != nullptr)
        QGuiApplication::setPalette(PaletteFromSystemColors(ClassicSystemColors()));
}

} // namespace quolmes
