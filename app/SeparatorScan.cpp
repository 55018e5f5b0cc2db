// Compiled once for every instruction set Highway targets; the best one the processor has is
// chosen when first called. A separator every hundred-odd bytes costs one memchr each otherwise,
// most of it in the mispredicted exit of its loop; counting them a vector at a time has no branch
// per separator.
//
// The choice is made here, not by Highway's own dispatch: that lives in Highway's shared library,
// whose load-time timer calibration cost every start of the program some 6 ms before main. The
// scan needs none of the extensions left out below, so each x86 target asks only for its vector
// width and, from AVX2 on, for the bit instructions that shift and combine the masks of a block in
// one step each; the compiler's own processor check tells them all.
#define HWY_DISABLE_PCLMUL_AES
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
        const auto afterLineEnd = lineFeeds ? hn::Eq(before, lineFeed)
                                            : hn::Or(hn::Eq(before, carriageReturn),
                                                  hn::And(hn::Eq(before, lineFeed), hn::Eq(twoBefore, carriageReturn)));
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

// Each block of the bytes is settled from four bit masks of 64 bytes read around it: '%', blank, CR
// and LF. Shifted against each other by a few bits they tell of every '%' after a blank at once
// whether it starts a plain separator, with no work per separator. The 64 bytes read reach a few
// bytes into the blocks on either side, so that no bits need carrying from one block to the next;
// a step of four blocks takes one branch, and a step with a '%' after a blank in any other shape
// goes to the exact scan.
constexpr std::ptrdiff_t Read = 64;
// A separator and the bytes that tell it apart span five bytes: a line end before it (two bytes of
// a CR LF in a CR file, whose second byte decides only with its first) or after it.
constexpr std::ptrdiff_t Block = Read - 4;
constexpr std::ptrdiff_t Step = 4 * Block;

// Bit i tells whether byte i of the 64 passes test, which compares either a vector of bytes or a
// single one.
template <class Test>
HWY_INLINE std::uint64_t ReadBits(const std::uint8_t* bytes, const Test& test)
{
    const hn::CappedTag<std::uint8_t, Read> tag;
    constexpr std::size_t lanes = hn::MaxLanes(tag);
    std::uint64_t bits = 0;
    if constexpr (lanes % 8 != 0) {
        for (int i = 0; i < Read; ++i)
            bits |= static_cast<std::uint64_t>(test(bytes[i])) << i;
    } else {
        std::uint8_t stored[Read / 8];
        for (std::size_t i = 0; i < static_cast<std::size_t>(Read); i += lanes)
            hn::StoreMaskBits(tag, test(tag, hn::LoadU(tag, bytes + i)), stored + i / 8);
        std::memcpy(&bits, stored, sizeof bits);
        if constexpr (std::endian::native == std::endian::big)
            bits = __builtin_bswap64(bits);
    }
    return bits;
}

template <std::uint8_t C>
struct Is {
    template <class Tag, class Vector>
    auto operator()(Tag tag, Vector bytes) const
    {
        return hn::Eq(bytes, hn::Set(tag, C));
    }
    bool operator()(std::uint8_t byte) const { return byte == C; }
};

// Bytes 0 to 32.
struct IsBlank {
    template <class Tag, class Vector>
    auto operator()(Tag tag, Vector bytes) const
    {
        return hn::Lt(bytes, hn::Set(tag, std::uint8_t{33}));
    }
    bool operator()(std::uint8_t byte) const { return byte < 33; }
};

struct BlockVerdict {
    // One bit for each '%' right after a blank, each of which starts a plain separator unless
    // unsettled is set.
    std::uint64_t afterBlank;
    std::uint64_t unsettled;
};

// Settles the '%' at block to block + Block. Bit i of the masks stands for the byte before the
// '%' that bit i + 1 stands for; a LF file reads from the byte before the block, a CR file from two
// bytes before it, where the CR of a CR LF in front of a separator lies.
template <bool LineFeeds>
HWY_INLINE BlockVerdict SettleBlock(const std::uint8_t* block)
{
    constexpr std::ptrdiff_t from = LineFeeds ? 1 : 2;
    // The bits of the block's own separators' line ends before them.
    constexpr std::uint64_t own = ((std::uint64_t{1} << Block) - 1) << (from - 1);
    const std::uint8_t* bytes = block - from;
    const std::uint64_t percent = ReadBits(bytes, Is<'%'>{});
    const std::uint64_t blank = ReadBits(bytes, IsBlank{});
    const std::uint64_t carriageReturn = ReadBits(bytes, Is<'\r'>{});
    const std::uint64_t lineFeed = ReadBits(bytes, Is<'\n'>{});
    const std::uint64_t afterBlank = blank & (percent >> 1) & own;
    std::uint64_t plain = percent >> 2;
    if constexpr (LineFeeds)
        plain &= lineFeed & ((lineFeed >> 3) | ((carriageReturn >> 3) & (lineFeed >> 4)));
    else
        plain &= (carriageReturn >> 3) & (carriageReturn | (lineFeed & (carriageReturn << 1)));
    return BlockVerdict{afterBlank, afterBlank & ~plain};
}

template <bool LineFeeds>
SeparatorScan ScanSteps(const char* begin, const char* end, const char* due)
{
    const hn::ScalableTag<std::uint8_t> tag;
    const auto lanes = static_cast<std::ptrdiff_t>(hn::Lanes(tag));
    std::int64_t counted = 0;
    const char* at = begin;
    // The last block of a step reads up to Ahead bytes past the step.
    while (end - at >= Step + Ahead && due - at > Step + Ahead) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(at);
        const BlockVerdict a = SettleBlock<LineFeeds>(bytes);
        const BlockVerdict b = SettleBlock<LineFeeds>(bytes + Block);
        const BlockVerdict c = SettleBlock<LineFeeds>(bytes + 2 * Block);
        const BlockVerdict d = SettleBlock<LineFeeds>(bytes + 3 * Block);
        if ((a.unsettled | b.unsettled | c.unsettled | d.unsettled) == 0) {
            counted += std::popcount(a.afterBlank) + std::popcount(b.afterBlank) + std::popcount(c.afterBlank) +
                std::popcount(d.afterBlank);
            at += Step;
            continue;
        }
        // The exact scan goes through the vectors that cover this step, and the fast one on from
        // where it ends.
        const std::ptrdiff_t covered = (Step + lanes - 1) / lanes * lanes;
        const SeparatorScan exact =
            ScanExactly(at, end - at > covered + Ahead ? at + covered + Ahead : end, due, LineFeeds);
        counted += exact.counted;
        if (exact.stop < at + Step)
            return SeparatorScan{exact.stop, counted};
        at = exact.stop;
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

#if HWY_ARCH_X86
// What Highway's AVX2 and AVX3 targets compile for besides their vectors.
bool HasBitInstructions()
{
    return __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("fma");
}
#endif

ScanFunction BestScan()
{
#if HWY_ARCH_X86
    __builtin_cpu_init();
#if HWY_TARGETS & HWY_AVX3
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx2") && HasBitInstructions())
        return &N_AVX3::ScanPlainSeparatorsHere;
#endif
#if HWY_TARGETS & HWY_AVX2
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx") && __builtin_cpu_supports("sse4.2") &&
        HasBitInstructions())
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
