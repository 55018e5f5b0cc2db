#pragma once

#include <cstdint>
#include <vector>

// Logical palettes, emulated: a handle owns a copy of its entries. Drawing surfaces are true
// colour, so selecting and realising a palette changes no pixel; the handles exist so that code
// written for palette displays keeps its ownership rules, and so that a test can see a leak.

// A palette handle; 0 stands for none.
using HPALETTE = std::uint16_t;

namespace quolmes {

// The version a palette record carries.
constexpr std::uint16_t PaletteVersion = 0x0300;

} // namespace quolmes

struct TPaletteEntry {
    std::uint8_t peRed = 0;
    std::uint8_t peGreen = 0;
    std::uint8_t peBlue = 0;
    std::uint8_t peFlags = 0;

    friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};

// The record a palette is created from. palNumEntries says how many of the entries count.
struct TLogPalette {
    std::uint16_t palVersion = 0;
    std::uint16_t palNumEntries = 0;
    std::vector<TPaletteEntry> palPalEntry;
};

// A new palette object holding the record's entries, or 0 when the record is not a valid palette
// (wrong version, no entries, fewer entries than it counts) or no handle is left.
HPALETTE CreatePalette(const TLogPalette& record);

// Deletes a palette object; false for 0, for the stock palette and for a handle not in use.
bool DeleteObject(HPALETTE palette);

// The entries of a live palette object; empty for any other handle.
std::vector<TPaletteEntry> GetPaletteEntries(HPALETTE palette);

namespace quolmes {

// The stock palette that every device holds before another one is selected into it. It is never
// created or deleted and does not count as a live object.
HPALETTE DefaultPalette();

// The number of palette objects created and not yet deleted.
int LivePaletteCount();

} // namespace quolmes
