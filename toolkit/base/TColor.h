#pragma once

#include <array>
#include <cstdint>

// A colour as the windows and controls store it: 0x00BBGGRR for an RGB value, -1 to -21 for the
// system colour with index -value - 1, and bit 25 set for a palette-relative RGB value.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor clScrollBar = -1;
constexpr TColor clBackground = -2;
constexpr TColor clActiveCaption = -3;
constexpr TColor clInactiveCaption = -4;
constexpr TColor clMenu = -5;
constexpr TColor clWindow = -6;
constexpr TColor clWindowFrame = -7;
constexpr TColor clMenuText = -8;
constexpr TColor clWindowText = -9;
constexpr TColor clCaptionText = -10;
constexpr TColor clActiveBorder = -11;
constexpr TColor clInactiveBorder = -12;
constexpr TColor clAppWorkSpace = -13;
constexpr TColor clHighlight = -14;
constexpr TColor clHighlightText = -15;
constexpr TColor clBtnFace = -16;
constexpr TColor clBtnShadow = -17;
constexpr TColor clGrayText = -18;
constexpr TColor clBtnText = -19;
constexpr TColor clInactiveCaptionText = -20;
constexpr TColor clBtnHighlight = -21;

namespace quolmes {

constexpr int SystemColorCount = 21;

// The flag that makes an RGB value palette-relative.
constexpr TColor PaletteRelativeFlag = 0x02000000;

using SystemColorTable = std::array<std::uint32_t, SystemColorCount>;

// The classic Windows values of the system colours: the fallback when the desktop offers none, and
// the table that tests pin.
const SystemColorTable& ClassicSystemColors();

// Replaces the whole system-colour table, as the application does from the desktop's palette.
void SetSystemColors(const SystemColorTable& colors);

// Puts the classic values back.
void ResetSystemColors();

} // namespace quolmes

// The system colour with the given index (0 to 20) as 0x00BBGGRR; 0 for an index out of range.
std::uint32_t GetSysColor(int index);

// The RGB value a colour stands for: the system colour for a negative value, the value itself
// otherwise (a palette-relative flag stays in place).
std::uint32_t ColorToRGB(TColor color);
