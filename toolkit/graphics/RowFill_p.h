#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace quolmes {

// Writing runs of one pixel value into a row of 32-bit pixels, shared by the rasterisers.

// Sets count pixels to one value.
void FillPixels(std::uint32_t* pixels, std::ptrdiff_t count, std::uint32_t pixel);

// A short run is written as eight pixels at once when the pixels beyond its end are written again
// afterwards: most pieces of a ring are two or three pixels wide, and a loop over so few pixels
// costs more in mispredicted branches than the stores themselves.
constexpr int ShortRun = 8;

inline void FillShortRun(std::uint32_t* pixels, std::uint32_t pixel)
{
    std::uint32_t block[ShortRun];
    for (std::uint32_t& value : block)
        value = pixel;
    std::memcpy(pixels, block, sizeof block);
}

// The columns covered so far on one row: sorted, disjoint and not touching.
using Spans = std::vector<std::pair<int, int>>;

// Paints the columns of [first, last) of row that no shape painted before covered, and notes them
// as covered; the shapes come last drawn first.
void Cover(Spans& covered, int first, int last, std::uint32_t pixel, std::uint32_t* row);

// Sets the columns of [left, right) of row that covered leaves out to pixel.
void FillUncovered(const Spans& covered, int left, int right, std::uint32_t pixel, std::uint32_t* row);

} // namespace quolmes
