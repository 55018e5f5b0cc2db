// Compiled once for every instruction set Highway targets; the best one the processor has is
// chosen when first called. A separator every hundred-odd bytes costs one memchr each otherwise,
// most of it in the mispredicted exit of its loop; counting them a block at a time has no branch
// per separator.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "SeparatorScan.cpp"
#include <hwy/foreach_target.h>

#include <hwy/highway.h>

#include <bit>
#include <cstring>

#include "SeparatorScan.h"

HWY_BEFORE_NAMESPACE();
namespace quolmes::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// One bit per byte of a 64-byte block: a single load and three compares per block, and the bytes
// around each one are read from the neighbouring bits instead of from five shifted loads, which
// cost more than the compares.
constexpr std::ptrdiff_t Block = 64;
// A separator that starts in a block ends at most this many bytes past it.
constexpr std::ptrdiff_t Ahead = 4;

struct BlockBits {
    std::uint64_t percent = 0;
    std::uint64_t carriageReturn = 0;
    std::uint64_t lineFeed = 0;
};

HWY_INLINE BlockBits BitsAt(const char* at)
{
    const hn::ScalableTag<std::uint8_t> tag;
    const std::size_t lanes = hn::Lanes(tag);
    // StoreMaskBits writes whole bytes, at least one per vector.
    alignas(8) std::uint8_t stored[3][Block / 8 + 8];
    for (std::size_t k = 0; k < static_cast<std::size_t>(Block); k += lanes) {
        const auto bytes = hn::LoadU(tag, reinterpret_cast<const std::uint8_t*>(at) + k);
        hn::StoreMaskBits(tag, hn::Eq(bytes, hn::Set(tag, '%')), stored[0] + k / 8);
        hn::StoreMaskBits(tag, hn::Eq(bytes, hn::Set(tag, '\r')), stored[1] + k / 8);
        hn::StoreMaskBits(tag, hn::Eq(bytes, hn::Set(tag, '\n')), stored[2] + k / 8);
    }
    BlockBits bits;
    std::memcpy(&bits.percent, stored[0], sizeof bits.percent);
    std::memcpy(&bits.carriageReturn, stored[1], sizeof bits.carriageReturn);
    std::memcpy(&bits.lineFeed, stored[2], sizeof bits.lineFeed);
    return bits;
}

// For each byte of the block, whether the byte n before it had the bit; the first ones come from
// the block before.
HWY_INLINE std::uint64_t Before(std::uint64_t here, std::uint64_t previous, int n)
{
    return (here << n) | (previous >> (64 - n));
}

// For each byte of the block, whether the byte n after it has the bit.
HWY_INLINE std::uint64_t After(std::uint64_t here, std::uint64_t next, int n)
{
    return (here >> n) | (next << (64 - n));
}

template <bool LineFeeds>
SeparatorScan ScanPlain(const char* begin, const char* end, const char* due)
{
    std::int64_t counted = 0;
    const char* at = begin;
    // Each block needs the next one's bits, for the bytes after its last separator.
    const auto more = [&] { return end - at >= 2 * Block && due - at > Block + Ahead; };
    if (!more())
        return SeparatorScan{at, counted};
    BlockBits previous;
    for (int k = 1; k <= 2; ++k) {
        const std::uint64_t bit = std::uint64_t{1} << (64 - k);
        previous.carriageReturn |= begin[-k] == '\r' ? bit : 0;
        previous.lineFeed |= begin[-k] == '\n' ? bit : 0;
    }
    BlockBits here = BitsAt(at);
    while (more()) {
        const BlockBits next = BitsAt(at + Block);
        const std::uint64_t pairs = here.percent & After(here.percent, next.percent, 1);
        std::uint64_t plain = 0;
        if constexpr (LineFeeds) {
            const std::uint64_t crLf =
                After(here.carriageReturn, next.carriageReturn, 2) & After(here.lineFeed, next.lineFeed, 3);
            plain = pairs & Before(here.lineFeed, previous.lineFeed, 1) & (After(here.lineFeed, next.lineFeed, 2) | crLf);
        } else {
            const std::uint64_t afterCrLf =
                Before(here.lineFeed, previous.lineFeed, 1) & Before(here.carriageReturn, previous.carriageReturn, 2);
            plain = pairs & After(here.carriageReturn, next.carriageReturn, 2) &
                (Before(here.carriageReturn, previous.carriageReturn, 1) | afterCrLf);
        }
        // A '%' of no plain separator is rare in text; only one after a blank stops the scan.
        std::uint64_t others = here.percent & ~(plain | (plain << 1));
        if (HWY_UNLIKELY(others != 0)) {
            bool doubtful = false;
            for (; others != 0; others &= others - 1)
                doubtful |= static_cast<unsigned char>(at[std::countr_zero(others) - 1]) <= ' ';
            if (doubtful)
                break;
        }
        counted += std::popcount(plain);
        previous = here;
        here = next;
        at += Block;
    }
    return SeparatorScan{at, counted};
}

SeparatorScan ScanPlainSeparatorsHere(const char* begin, const char* end, const char* due, bool lineFeeds)
{
    return lineFeeds ? ScanPlain<true>(begin, end, due) : ScanPlain<false>(begin, end, due);
}

} // namespace quolmes::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quolmes {
HWY_EXPORT(ScanPlainSeparatorsHere);
} // namespace quolmes

SeparatorScan ScanPlainSeparators(const char* begin, const char* end, const char* due, bool lineFeeds)
{
    return HWY_DYNAMIC_DISPATCH(quolmes::ScanPlainSeparatorsHere)(begin, end, due, lineFeeds);
}
#endif
