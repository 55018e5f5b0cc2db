// Compiled once for every instruction set Highway targets; the best one the processor has is
// chosen when first called. A separator every hundred-odd bytes costs one memchr each otherwise,
// most of it in the mispredicted exit of its loop; counting them a vector at a time has no branch
// per separator.
//
// The choice is made here, not by Highway's own dispatch: that lives in Highway's shared library,
// whose load-time timer calibration cost every start of the program some 6 ms before main. The
// scan needs none of the extensions left out below, so each x86 target asks only for its vector
// width, which the compiler's own processor check can tell.
#define HWY_DISABLE_PCLMUL_AES
#define HWY_DISABLE_BMI2_FMA
#define HWY_DISABLE_F16C
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "SeparatorScan.cpp"
#include <hwy/foreach_target.h>

#include <hwy/highway.h>

#include "SeparatorScan.h"

#include <bit>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace quolmes::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// A separator's line end reaches this far past its first '%'.
constexpr std::ptrdiff_t Ahead = 3;

// Settles every byte of a vector at a time: six loads that each look a few bytes aside and a
// dozen compares.
SeparatorScan ScanExactly(const char* begin, const char* end, const char* due, bool lineFeeds)
{
    const hn::ScalableTag<std::uint8_t> tag;
    const auto lanes = static_cast<std::ptrdiff_t>(hn::Lanes(tag));
    const auto percent = hn::Set(tag, '%');
    const auto carriageReturn = hn::Set(tag, '\r');
    const auto lineFeed = hn::Set(tag, '\n');
    const auto aboveBlank = hn::Set(tag, 33);
    // Each lane looks two bytes back and Ahead bytes ahead.
    std::int64_t counted = 0;
    const char* at = begin;
    while (end - at >= lanes + Ahead && due - at > lanes + Ahead) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(at);
        const auto twoBefore = hn::LoadU(tag, bytes - 2);
        const auto before = hn::LoadU(tag, bytes - 1);
        const auto here = hn::LoadU(tag, bytes);
        const auto next = hn::LoadU(tag, bytes + 1);
        const auto third = hn::LoadU(tag, bytes + 2);
        const auto fourth = hn::LoadU(tag, bytes + 3);
        const auto startsWithPercent = hn::Eq(here, percent);
        const auto candidate = hn::And(startsWithPercent, hn::Lt(before, aboveBlank));
        const auto afterLineEnd = lineFeeds
            ? hn::Eq(before, lineFeed)
            : hn::Or(hn::Eq(before, carriageReturn), hn::And(hn::Eq(before, lineFeed), hn::Eq(twoBefore, carriageReturn)));
        const auto lineEndFollows = lineFeeds
            ? hn::Or(hn::Eq(third, lineFeed), hn::And(hn::Eq(third, carriageReturn), hn::Eq(fourth, lineFeed)))
            : hn::Eq(third, carriageReturn);
        const auto plain =
            hn::And(hn::And(startsWithPercent, hn::Eq(next, percent)), hn::And(afterLineEnd, lineEndFollows));
        if (!hn::AllFalse(tag, hn::AndNot(plain, candidate)))
            break;
        counted += static_cast<std::int64_t>(hn::CountTrue(tag, plain));
        at += lanes;
    }
    return SeparatorScan{at, counted};
}

// Most 64-byte blocks hold no '%' or just the two of one separator line; such a block's
// separator is settled from one 8-byte read around it, so only the '%' are compared a vector at a
// time. Any other shape of '%' in a step of four blocks, or a doubtful separator, sends the step
// to the exact scan.
constexpr std::ptrdiff_t Block = 64;
constexpr std::ptrdiff_t Step = 4 * Block;
// The 8-byte read around a block's separator starts two bytes before it and reaches this far past
// the block.
constexpr std::ptrdiff_t ReadPast = 8;

constexpr std::uint64_t Byte(char c, int at)
{
    return static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * at);
}

// Bit i tells whether byte i of the block is a '%'.
HWY_INLINE std::uint64_t PercentBits(const std::uint8_t* bytes)
{
    const hn::CappedTag<std::uint8_t, Block> tag;
    constexpr std::size_t lanes = hn::MaxLanes(tag);
    std::uint64_t bits = 0;
    if constexpr (lanes % 8 != 0 || std::endian::native != std::endian::little) {
        for (int i = 0; i < Block; ++i)
            bits |= static_cast<std::uint64_t>(bytes[i] == '%') << i;
    } else {
        std::uint8_t stored[Block / 8];
        for (std::size_t i = 0; i < static_cast<std::size_t>(Block); i += lanes)
            hn::StoreMaskBits(tag, hn::Eq(hn::LoadU(tag, bytes + i), hn::Set(tag, '%')), stored + i / 8);
        std::memcpy(&bits, stored, sizeof bits);
    }
    return bits;
}

struct BlockVerdict {
    std::uint64_t plain;
    // A '%' in another shape than one pair, or a pair after a blank that is no plain separator.
    std::uint64_t unsettled;
};

template <bool LineFeeds>
HWY_INLINE BlockVerdict SettleBlock(const std::uint8_t* block)
{
    const std::uint64_t percent = PercentBits(block);
    const std::uint64_t lowest = percent & (0 - percent);
    // No '%', or the two of one pair that ends inside the block.
    const bool onePair = percent == lowest * 3 && (percent >> 63) == 0;
    // Without a pair, the bytes read are the block's last ones and count for nothing.
    const int at = onePair && percent != 0 ? std::countr_zero(percent) : Block - 2;
    std::uint64_t window;
    std::memcpy(&window, block + at - 2, sizeof window);
    if constexpr (std::endian::native == std::endian::big)
        window = __builtin_bswap64(window);
    const std::uint64_t before = (window >> 8) & 0xFF;
    bool plain;
    if constexpr (LineFeeds) {
        plain = before == '\n'
            && (((window >> 16) & 0xFFFFFF) == (Byte('%', 0) | Byte('%', 1) | Byte('\n', 2))
                || ((window >> 16) & 0xFFFFFFFF) == (Byte('%', 0) | Byte('%', 1) | Byte('\r', 2) | Byte('\n', 3)));
    } else {
        plain = ((window >> 16) & 0xFFFFFF) == (Byte('%', 0) | Byte('%', 1) | Byte('\r', 2))
            && (before == '\r' || (window & 0xFFFF) == (Byte('\r', 0) | Byte('\n', 1)));
    }
    plain = plain && percent != 0 && onePair;
    const bool candidate = before < 33 && percent != 0;
    return BlockVerdict{static_cast<std::uint64_t>(plain), static_cast<std::uint64_t>(!onePair || (candidate && !plain))};
}

template <bool LineFeeds>
SeparatorScan ScanSteps(const char* begin, const char* end, const char* due)
{
    std::int64_t counted = 0;
    const char* at = begin;
    while (end - at >= Step + ReadPast && due - at > Step + Ahead) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(at);
        const BlockVerdict a = SettleBlock<LineFeeds>(bytes);
        const BlockVerdict b = SettleBlock<LineFeeds>(bytes + Block);
        const BlockVerdict c = SettleBlock<LineFeeds>(bytes + 2 * Block);
        const BlockVerdict d = SettleBlock<LineFeeds>(bytes + 3 * Block);
        if ((a.unsettled | b.unsettled | c.unsettled | d.unsettled) == 0) {
            counted += static_cast<std::int64_t>(a.plain + b.plain + c.plain + d.plain);
            at += Step;
            continue;
        }
        // The exact scan goes through this step alone, and the fast one on from the step after it.
        const SeparatorScan exact = ScanExactly(at, at + Step + Ahead, due, LineFeeds);
        counted += exact.counted;
        if (exact.stop != at + Step)
            return SeparatorScan{exact.stop, counted};
        at += Step;
    }
    const SeparatorScan rest = ScanExactly(at, end, due, LineFeeds);
    return SeparatorScan{rest.stop, counted + rest.counted};
}

SeparatorScan ScanPlainSeparatorsHere(const char* begin, const char* end, const char* due, bool lineFeeds)
{
    return lineFeeds ? ScanSteps<true>(begin, end, due) : ScanSteps<false>(begin, end, due);
}

} // namespace quolmes::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quolmes {
namespace {

using ScanFunction = SeparatorScan (*)(const char*, const char*, const char*, bool);

ScanFunction BestScan()
{
#if HWY_ARCH_X86
    __builtin_cpu_init();
#if HWY_TARGETS & HWY_AVX3
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq")
        && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx2"))
        return &N_AVX3::ScanPlainSeparatorsHere;
#endif
#if HWY_TARGETS & HWY_AVX2
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx") && __builtin_cpu_supports("sse4.2"))
        return &N_AVX2::ScanPlainSeparatorsHere;
#endif
#if HWY_TARGETS & HWY_SSE4
    if (__builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("ssse3"))
        return &N_SSE4::ScanPlainSeparatorsHere;
#endif
#if HWY_TARGETS & HWY_SSSE3
    if (__builtin_cpu_supports("ssse3"))
        return &N_SSSE3::ScanPlainSeparatorsHere;
#endif
#endif
    return &HWY_STATIC_DISPATCH(ScanPlainSeparatorsHere);
}

} // namespace
} // namespace quolmes

SeparatorScan ScanPlainSeparators(const char* begin, const char* end, const char* due, bool lineFeeds)
{
    static const quolmes::ScanFunction scan = quolmes::BestScan();
    return scan(begin, end, due, lineFeeds);
}
#endif
