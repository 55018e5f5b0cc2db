#pragma once

#include <array>
#include <cstdint>

// Logical fonts, emulated like the palettes: a handle owns a copy of the description it was made
// from, and the surface that draws text turns the description into a real font. Live handles can
// be counted, so a test can see a leak.

// A font handle; 0 stands for none. It is a type of its own so that deleting a font and deleting a
// palette are different calls.
enum class HFONT : std::uint16_t {};

constexpr int LF_FACESIZE = 32;

constexpr std::int16_t FW_DONTCARE = 0;
constexpr std::int16_t FW_NORMAL = 400;
constexpr std::int16_t FW_BOLD = 700;

constexpr std::uint8_t ANSI_CHARSET = 0;
constexpr std::uint8_t DEFAULT_CHARSET = 1;

constexpr std::uint8_t OUT_DEFAULT_PRECIS = 0;
// Only TrueType (outline) fonts may be chosen for the description.
constexpr std::uint8_t OUT_TT_ONLY_PRECIS = 7;

constexpr std::uint8_t CLIP_DEFAULT_PRECIS = 0;
constexpr std::uint8_t DEFAULT_QUALITY = 0;
constexpr std::uint8_t DEFAULT_PITCH = 0;

// The description of a logical font. Heights follow the font's own rule: negative is the height
// of the characters in pixels, positive the height of the character cell, 0 a default size.
// Escapement and orientation are in tenths of a degree, counter-clockwise. The face name is a
// zero-terminated byte string.
struct TLogFont {
    std::int16_t lfHeight = 0;
    std::int16_t lfWidth = 0;
    std::int16_t lfEscapement = 0;
    std::int16_t lfOrientation = 0;
    std::int16_t lfWeight = FW_NORMAL;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = DEFAULT_CHARSET;
    std::uint8_t lfOutPrecision = OUT_DEFAULT_PRECIS;
    std::uint8_t lfClipPrecision = CLIP_DEFAULT_PRECIS;
    std::uint8_t lfQuality = DEFAULT_QUALITY;
    std::uint8_t lfPitchAndFamily = DEFAULT_PITCH;
    std::array<char, LF_FACESIZE> lfFaceName{};

    friend bool operator==(const TLogFont&, const TLogFont&) = default;
};

namespace quolmes {

// The face name of a description, up to its terminating zero.
const char* FaceName(const TLogFont& font);

// Stores a face name, cut to LF_FACESIZE - 1 bytes so that the terminating zero fits.
void SetFaceName(TLogFont& font, const char* name);

} // namespace quolmes

// A new font object holding the description, or 0 when no handle is left.
HFONT CreateFontIndirect(const TLogFont& description);

// Copies the description of a live font object and returns the size of the record; returns 0 and
// leaves the record alone for any other handle.
int GetObject(HFONT font, TLogFont& description);

// Deletes a font object; false for 0 and for a handle not in use.
bool DeleteObject(HFONT font);

namespace quolmes {

// The number of font objects created and not yet deleted.
int LiveFontCount();

} // namespace quolmes
