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

HWY_BEFORE_NAMESPACE();
namespace quolmes::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

SeparatorScan ScanPlainSeparatorsHere(const char* begin, const char* end, const char* due, bool lineFeeds)
{
    const hn::ScalableTag<std::uint8_t> tag;
    const auto lanes = static_cast<std::ptrdiff_t>(hn::Lanes(tag));
    const auto percent = hn::Set(tag, '%');
    const auto carriageReturn = hn::Set(tag, '\r');
    const auto lineFeed = hn::Set(tag, '\n');
    const auto aboveBlank = hn::Set(tag, 33);
    // Each lane looks two bytes back and three ahead.
    constexpr std::ptrdiff_t Ahead = 3;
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
