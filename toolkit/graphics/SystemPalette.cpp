#include "quolmes/toolkit/graphics/SystemPalette_p.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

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

void ApplyDesktopSystemColors()
{
    if (qGuiApp == nullptr) {
        ResetSystemColors();
        return;
    }
    SetSystemColors(SystemColorsFromPalette(QGuiApplication::palette()));
}
