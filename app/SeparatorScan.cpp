// Compiled once for every instruction set Highway targets; the best one the processor has is
// chosen when first called. A separator every hundred-odd bytes costs one memchr each otherwise,
// most of it in the mispredicted exit of its loop; counting them a vector at a time has no branch
// per separator.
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
HWY_EXPORT(ScanPlainSeparatorsHere);
} // namespace quolmes

SeparatorScan ScanPlainSeparators(const char* begin, const char* end, const char* due, bool lineFeeds)
{
    return HWY_DYNAMIC_DISPATCH(quolmes::ScanPlainSeparatorsHere)(begin, end, due, lineFeeds);
}
#endif
