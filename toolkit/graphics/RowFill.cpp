#include "quolmes/toolkit/graphics/RowFill_p.h"

#include <algorithm>
#include <iterator>

namespace quolmes {

namespace {

// Long runs are as fast as the device's own fill only in the widest vector stores the processor
// has, so x86-64 gets a variant for AVX2 chosen at load time. The variants stay inside this file:
// GCC and Clang name them differently to callers elsewhere.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void FillPixelsInVectors(std::uint32_t* pixels, std::ptrdiff_t count, std::uint32_t pixel)
{
    std::fill(pixels, pixels + count, pixel);
}

} // namespace

void FillPixels(std::uint32_t* pixels, std::ptrdiff_t count, std::uint32_t pixel)
{
    FillPixelsInVectors(pixels, count, pixel);
}

void Cover(Spans& covered, int first, int last, std::uint32_t pixel, std::uint32_t* row)
{
    auto it = covered.begin();
    while (it != covered.end() && it->second < first)
        ++it;
    const auto merged = it;
    int position = first;
    while (it != covered.end() && it->first <= last) {
        if (it->first > position)
            FillPixels(row + position, it->first - position, pixel);
        position = std::max(position, it->second);
        ++it;
    }
    if (position < last)
        FillPixels(row + position, last - position, pixel);
    if (merged == it) {
        covered.insert(merged, {first, last});
        return;
    }
    merged->first = std::min(first, merged->first);
    merged->second = std::max(last, std::prev(it)->second);
    covered.erase(merged + 1, it);
}

void FillUncovered(const Spans& covered, int left, int right, std::uint32_t pixel, std::uint32_t* row)
{
    int position = left;
    for (const auto& [first, last] : covered) {
        FillPixels(row + position, first - position, pixel);
        position = last;
    }
    FillPixels(row + position, right - position, pixel);
}

} // namespace quolmes
