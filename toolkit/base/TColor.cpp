#include "quolmes/toolkit/base/TColor.h"

using namespace quolmes;

namespace {

SystemColorTable& CurrentSystemColors()
{
    static SystemColorTable table = ClassicSystemColors();
    return table;
}

} // namespace

const SystemColorTable& quolmes::ClassicSystemColors()
{
    static const SystemColorTable classic = {
        0xC0C0C0, // scroll bar
        0x808000, // desktop background
        0x800000, // active caption
        0xFFFFFF, // inactive caption
        0xFFFFFF, // menu
        0xFFFFFF, // window background
        0x000000, // window frame
        0x000000, // menu text
        0x000000, // window text
        0xFFFFFF, // caption text
        0xC0C0C0, // active border
        0xC0C0C0, // inactive border
        0xFFFFFF, // application workspace
        0x800000, // highlight
        0xFFFFFF, // highlight text
        0xC0C0C0, // button face
        0x808080, // button shadow
        0x808080, // grey text
        0x000000, // button text
        0x000000, // inactive caption text
        0xFFFFFF, // button highlight
    };
    return classic;
}

std::uint32_t GetSysColor(int index)
{
    if (index < 0 || index >= SystemColorCount)
        return 0;
    return CurrentSystemColors()[static_cast<std::size_t>(index)];
}

void quolmes::SetSystemColors(const SystemColorTable& colors)
{
    CurrentSystemColors() = colors;
}

void quolmes::ResetSystemColors()
{
    CurrentSystemColors() = ClassicSystemColors();
}

std::uint32_t ColorToRGB(TColor color)
{
    if (color < 0) {
        // Widened first: negating the most negative value would overflow.
        const std::int64_t index = -std::int64_t{color} - 1;
        return index < SystemColorCount ? GetSysColor(static_cast<int>(index)) : 0;
    }
    return static_cast<std::uint32_t>(color);
}
