#include "quolmes/toolkit/graphics/CircleStack_p.h"

#include "quolmes/toolkit/graphics/RowFill_p.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace quolmes {

namespace {

// Up to this diameter the squares of every doubled offset that the row test compares fit 32 bits,
// and its square roots need only single precision and one step either way.
constexpr std::int32_t LargestDiameter = 32767;
// Boxes within this distance of the origin keep their doubled coordinates well inside 32 bits.
constexpr std::int32_t Reach = 1 << 24;

// A span that no column satisfies, placed so that the nesting test lets it follow any span but
// precede none.
constexpr std::int32_t NoFirst = 1 << 30;
constexpr std::int32_t NoLast = -(1 << 30);

// The circles the row loops take at a time.
constexpr std::size_t Lanes = 8;

// Per circle from 0 to count, the widest doubled offset X = 2x + 1 - sumX of the row's parity
// that it covers, below zero where the row misses it. With Y = 2y + 1 - sumY, a pixel is covered
// when X² + Y² <= d²; X comes from a single precision square root, which is within one of the
// whole root for these sizes, settled by whole-number compares. Circles the loop is given reach at
// most two doubled units beyond the row, and any other |Y| is taken as just beyond the largest
// diameter, so every product fits 32 bits.
[[gnu::always_inline]] inline void HalfWidths(std::int32_t* widths, const std::int32_t* squares,
    const std::int32_t* sumsX, const std::int32_t* sumsY, std::size_t count, std::int32_t rowX2)
{
    for (std::size_t k = 0; k < count; ++k) {
        // Farther than the largest diameter from the row, a circle misses it whatever its size.
        const std::int32_t y = std::min(std::abs(rowX2 - sumsY[k]), LargestDiameter + 1);
        const std::int32_t rest = squares[k] - y * y;
        std::int32_t x = static_cast<std::int32_t>(std::sqrt(static_cast<float>(std::max(rest, 0))));
        x += (x + 1) * (x + 1) <= rest ? 1 : 0;
        x -= x * x > rest ? 1 : 0;
        // X has the parity of sumX + 1.
        widths[k] = x - ((x ^ (sumsX[k] + 1)) & 1);
    }
}

// The columns [firsts[k], lasts[k]) of the row that circle k covers, clipped to [left, right), for
// the circles from 0 to count: from widths, or from oddWidths where oddMasks marks an odd
// diameter, as a row and its mirror row share the widths of the even circles only.
[[gnu::always_inline]] inline void RowSpans(std::int32_t* firsts, std::int32_t* lasts, const std::int32_t* widths,
    const std::int32_t* oddWidths, const std::int32_t* oddMasks, const std::int32_t* sumsX, std::size_t count,
    std::int32_t left, std::int32_t right)
{
    for (std::size_t k = 0; k < count; ++k) {
        const std::int32_t x = (oddWidths[k] & oddMasks[k]) | (widths[k] & ~oddMasks[k]);
        const std::int32_t first = std::max((sumsX[k] - 1 - x) >> 1, left);
        const std::int32_t last = std::min(((sumsX[k] - 1 + x) >> 1) + 1, right);
        const bool empty = x < 0 || first >= last;
        firsts[k] = empty ? NoFirst : first;
        lasts[k] = empty ? NoLast : last;
    }
}

// Whether the spans nest, each within the one before, the empty ones last; and how many are not
// empty. Beside it, per span but the last, whether both of its pieces around the next span are
// at most a block long and the span itself at least a block wide, so that the row painter tests
// one flag per circle.
[[gnu::always_inline]] inline bool Nested(const std::int32_t* firsts, const std::int32_t* lasts, std::size_t count,
    std::int32_t* __restrict shortPieces, std::size_t& filled)
{
    // 32-bit tallies keep the loop in the lanes of the spans themselves.
    std::int32_t outside = 0;
    std::int32_t spans = count > 0 && firsts[0] != NoFirst ? 1 : 0;
    for (std::size_t k = 1; k < count; ++k) {
        outside |=
            static_cast<std::int32_t>(firsts[k] < firsts[k - 1]) | static_cast<std::int32_t>(lasts[k] > lasts[k - 1]);
        spans += firsts[k] != NoFirst ? 1 : 0;
        shortPieces[k - 1] = static_cast<std::int32_t>(firsts[k] - firsts[k - 1] <= ShortRun) &
            static_cast<std::int32_t>(lasts[k - 1] - lasts[k] <= ShortRun) &
            static_cast<std::int32_t>(lasts[k - 1] - firsts[k - 1] >= ShortRun);
    }
    filled = static_cast<std::size_t>(spans);
    return outside == 0;
}

// Eight pixels of one value, stored at once.
using Block = std::uint32_t __attribute__((vector_size(ShortRun * sizeof(std::uint32_t))));

// A block read or written in place at any pixel: through a copy into a local block the compiler
// also stored each block on the stack. Packed, as clang keeps a vector's own alignment under a
// lower one asked of its type and wrote the blocks with aligned stores.
struct [[gnu::packed, gnu::may_alias]] PixelsInRow
{
    Block pixels;
};

[[gnu::always_inline]] inline void StoreBlock(std::uint32_t* pixels, const Block& block)
{
    std::memcpy(pixels, &block, sizeof block);
}

// Writes [begin, end) of row and nothing beyond.
[[gnu::always_inline]] inline void WriteRun(std::uint32_t* row, int begin, int end, std::uint32_t pixel)
{
    if (end - begin >= ShortRun) {
        const Block block = pixel - Block{};
        for (int position = begin; position + ShortRun < end; position += ShortRun)
            StoreBlock(row + position, block);
        StoreBlock(row + end - ShortRun, block);
        return;
    }
    for (int position = begin; position < end; ++position)
        row[position] = pixel;
}

// Paints a row whose filled spans nest, from the outermost circle in: each circle's piece on the
// left and its piece on the right, then the innermost circle's span. Where both pieces are short
// and the circle at least a block wide, each is one block of eight: the left one from the piece's
// start, the right one up to its end, so that what they write beyond their pieces lies inside the
// circle, where the circle itself or the circles within it are written afterwards.
[[gnu::always_inline]] inline void PaintNestedRow(std::uint32_t* __restrict row, const std::int32_t* __restrict firsts,
    const std::int32_t* __restrict lasts, const std::uint32_t* __restrict pixels,
    const std::uint32_t* __restrict blocks, const std::int32_t* __restrict shortPieces, std::size_t filled)
{
    const std::size_t innermost = filled - 1;
    // Each circle's span is the next one's outer span, carried over rather than loaded again.
    int first = firsts[0];
    int last = lasts[0];
    for (std::size_t k = 0; k < innermost; ++k) {
        const int innerFirst = firsts[k + 1];
        const int innerLast = lasts[k + 1];
        if (shortPieces[k] != 0) [[likely]] {
            const PixelsInRow block = *reinterpret_cast<const PixelsInRow*>(blocks + k * ShortRun);
            *reinterpret_cast<PixelsInRow*>(row + last - ShortRun) = block;
            *reinterpret_cast<PixelsInRow*>(row + first) = block;
        } else {
            WriteRun(row, first, innerFirst, pixels[k]);
            WriteRun(row, innerLast, last, pixels[k]);
        }
        first = innerFirst;
        last = innerLast;
    }
    WriteRun(row, first, last, pixels[innermost]);
}

} // namespace

bool CircleStack::Continues(const TRect& box) const
{
    const std::int64_t d = std::int64_t{box.Right} - box.Left;
    if (d <= 0 || d != std::int64_t{box.Bottom} - box.Top || d > LargestDiameter)
        return false;
    if (std::abs(std::int64_t{box.Left}) > Reach || std::abs(std::int64_t{box.Top}) > Reach)
        return false;
    if (diameters_.empty())
        return true;
    const std::int64_t odd = d & 1;
    return d <= diameters_.back() && std::int64_t{box.Left} + box.Right - odd == centreX_ &&
        std::int64_t{box.Top} + box.Bottom - odd == centreY_;
}

void CircleStack::Add(const TRect& box, std::uint32_t pixel)
{
    if (!Continues(box)) {
        Clear();
        if (!Continues(box))
            return;
    }
    const std::int32_t d = box.Right - box.Left;
    if (diameters_.empty()) {
        // A gradient brings its bands together; room for the most bands it has saves regrowing.
        for (auto* values : {&diameters_, &squares_, &sumsX_, &sumsY_})
            values->reserve(256);
        pixels_.reserve(256);
        centreX_ = box.Left + box.Right - (d & 1);
        centreY_ = box.Top + box.Bottom - (d & 1);
    }
    diameters_.push_back(d);
    squares_.push_back(d * d);
    sumsX_.push_back(box.Left + box.Right);
    sumsY_.push_back(box.Top + box.Bottom);
    pixels_.push_back(pixel);
}

void CircleStack::Clear()
{
    diameters_.clear();
    squares_.clear();
    sumsX_.clear();
    sumsY_.clear();
    pixels_.clear();
}

// What the row loop reads of a stack.
struct CircleStackView {
    std::size_t count;
    const std::int32_t* diameter;
    const std::int32_t* square;
    const std::int32_t* sumX;
    const std::int32_t* sumY;
    const std::uint32_t* pixel;
    std::int32_t centreY;

    bool Covers(std::size_t circle, std::int64_t column, int y) const
    {
        const std::int64_t x = 2 * column + 1 - sumX[circle];
        const std::int64_t r = 2 * std::int64_t{y} + 1 - sumY[circle];
        return x * x + r * r <= std::int64_t{square[circle]};
    }
};

namespace {

// The circles from hidden on, all but hidden itself, lie behind a circle that covers the row, or
// hidden is -1; the circles from reaching on miss the row. Both move little from row to row.
struct RowReach {
    std::ptrdiff_t hidden = -1;
    std::size_t reaching = 0;

    std::size_t From() const { return static_cast<std::size_t>(std::max<std::ptrdiff_t>(hidden, 0)); }
    std::size_t Circles() const { return reaching > From() ? reaching - From() : 0; }
};

[[gnu::always_inline]] inline void Track(const CircleStackView& stack, RowReach& reach, int y, int left, int right)
{
    const std::size_t count = stack.count;
    // A circle reaches the row only when its diameter is at least the doubled distance of the row
    // from the shared centre, less the half pixel an odd diameter moves it.
    const std::int64_t nearest = std::abs(2 * std::int64_t{y} + 1 - stack.centreY) - 1;
    std::size_t& reaching = reach.reaching;
    std::ptrdiff_t& hidden = reach.hidden;
    while (reaching < count && stack.diameter[reaching] >= nearest)
        ++reaching;
    while (reaching > 0 && stack.diameter[reaching - 1] < nearest)
        --reaching;
    hidden = std::min(hidden, static_cast<std::ptrdiff_t>(reaching) - 1);
    while (hidden >= 0 &&
        !(stack.Covers(static_cast<std::size_t>(hidden), left, y) &&
            stack.Covers(static_cast<std::size_t>(hidden), right - 1, y)))
        --hidden;
    while (static_cast<std::size_t>(hidden + 1) < reaching &&
        stack.Covers(static_cast<std::size_t>(hidden + 1), left, y) &&
        stack.Covers(static_cast<std::size_t>(hidden + 1), right - 1, y))
        ++hidden;
}

// What every row of one paint works in.
struct RowWork {
    std::vector<std::int32_t> firsts;
    std::vector<std::int32_t> lasts;
    std::vector<std::int32_t> shortPieces;
    std::vector<std::int32_t> sumsX;
    std::vector<std::int32_t> oddMasks;
    std::vector<std::uint32_t> blocks;
    Spans covered;
};

// Paints one row from the widths of its circles and says whether it covered the whole row.
[[gnu::always_inline]] inline bool PaintRow(const CircleStackView& stack, RowWork& work, const RowReach& reach,
    const std::int32_t* widths, const std::int32_t* oddWidths, std::uint32_t* row, int left, int right,
    std::optional<std::uint32_t> uncovered)
{
    const std::size_t from = reach.From();
    const std::size_t spans = reach.Circles();
    const std::size_t wholeVectors = (spans + Lanes - 1) / Lanes * Lanes;
    std::int32_t* const firsts = work.firsts.data();
    std::int32_t* const lasts = work.lasts.data();
    RowSpans(firsts + from, lasts + from, widths + from, oddWidths + from, work.oddMasks.data() + from,
        work.sumsX.data() + from, wholeVectors, left, right);
    // One empty span beyond the vectors lets the nesting test compare whole vectors of pairs, with
    // no scalar tail.
    const std::size_t tested = wholeVectors + 1;
    std::fill(firsts + from + spans, firsts + from + tested, NoFirst);
    std::fill(lasts + from + spans, lasts + from + tested, NoLast);
    std::size_t filled = 0;
    const bool nested = Nested(firsts + from, lasts + from, tested, work.shortPieces.data(), filled);
    bool whole = false;
    if (nested && filled > 0) {
        const std::int32_t* const first = firsts + from;
        const std::int32_t* const last = lasts + from;
        PaintNestedRow(row, first, last, stack.pixel + from, work.blocks.data() + from * ShortRun,
            work.shortPieces.data(), filled);
        whole = first[0] == left && last[0] == right;
        if (!whole && uncovered) {
            FillPixels(row + left, first[0] - left, *uncovered);
            FillPixels(row + last[0], right - last[0], *uncovered);
        }
    } else if (!nested) {
        Spans& covered = work.covered;
        covered.clear();
        for (std::size_t k = from + spans; k-- > from;) {
            if (firsts[k] < lasts[k])
                Cover(covered, firsts[k], lasts[k], stack.pixel[k], row);
        }
        whole = covered.size() == 1 && covered.front().first == left && covered.front().second == right;
        if (!whole && uncovered)
            FillUncovered(covered, left, right, *uncovered, row);
    } else if (uncovered) {
        FillPixels(row + left, right - left, *uncovered);
    }
    return whole;
}

// The rows, built once per instruction set so that the vector loops of every row take the
// processor's widest vectors. With c half the shared doubled centre, the rows c - 1 - j and c + j
// lie at the same |Y| from every even circle, and the odd circles see at row c + j what they see
// at row c - j; so the widths worked out for row c - 1 - j serve it whole, and row c + j for its
// even circles and row c + j + 1 for its odd ones. The rows are walked in those pairs from the
// centre out, each width worked out once.
[[gnu::always_inline]] inline bool RowsIn(const CircleStackView& stack, const TRect& area, std::uint32_t* topLeft,
    std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered)
{
    if (area.IsEmpty())
        return true;
    const std::size_t count = stack.count;
    const int left = area.Left;
    const int right = area.Right;
    // The row loops run over whole vectors of circles; the circles beyond the last are points at
    // the origin, whose results are set aside.
    const std::size_t padded = count + Lanes;
    RowWork work;
    work.firsts.resize(padded);
    work.lasts.resize(padded);
    work.shortPieces.resize(padded);
    work.sumsX.assign(stack.sumX, stack.sumX + count);
    work.sumsX.resize(padded, 0);
    work.oddMasks.resize(padded, 0);
    for (std::size_t k = 0; k < count; ++k)
        work.oddMasks[k] = -(stack.diameter[k] & 1);
    std::vector<std::int32_t> squares(stack.square, stack.square + count);
    std::vector<std::int32_t> sumsY(stack.sumY, stack.sumY + count);
    squares.resize(padded, 0);
    sumsY.resize(padded, 0);
    // Each circle's block of eight pixels, made once: the compiler builds a block from a single
    // pixel lane by lane, which cost more than the two stores it feeds.
    work.blocks.resize(count * ShortRun);
    for (std::size_t k = 0; k < count; ++k)
        std::fill_n(work.blocks.begin() + static_cast<std::ptrdiff_t>(k * ShortRun), ShortRun, stack.pixel[k]);
    std::vector<std::int32_t> widths(padded);
    std::vector<std::int32_t> earlierWidths(padded);

    // The shared doubled centre is even: an odd diameter's half pixel is taken off it.
    const std::int64_t c = stack.centreY / 2;
    const std::int64_t top = area.Top;
    const std::int64_t bottom = area.Bottom;
    const auto above = [&](std::int64_t y) { return y >= top && y < bottom && y < c; };
    const auto below = [&](std::int64_t y) { return y >= top && y < bottom && y >= c; };
    // The pairs from the first that holds a row of the area to the last.
    std::int64_t firstPair = std::numeric_limits<std::int64_t>::max();
    std::int64_t lastPair = std::numeric_limits<std::int64_t>::min();
    if (top < std::min(bottom, c)) {
        firstPair = c - std::min(bottom, c);
        lastPair = c - 1 - top;
    }
    if (std::max(top, c) < bottom) {
        firstPair = std::min(firstPair, std::max(top, c) - c);
        lastPair = std::max(lastPair, bottom - 1 - c);
    }
    const auto rowOf = [&](std::int64_t y) { return topLeft + static_cast<std::ptrdiff_t>(y - top) * stride - left; };

    bool everyPixel = true;
    RowReach up;
    // The row below the pair, tracked a pair ahead: its odd circles take the pair's widths.
    RowReach down;
    for (std::int64_t j = firstPair - 1; j <= lastPair; ++j) {
        const std::int64_t upper = c - 1 - j;
        const std::int64_t lower = c + j;
        const bool paired = j >= firstPair;
        const bool paintUpper = paired && above(upper);
        const bool paintLower = paired && below(lower);
        const RowReach lowerReach = down;
        if (paintUpper)
            Track(stack, up, static_cast<int>(upper), left, right);
        const bool nextBelow = below(lower + 1);
        if (nextBelow)
            Track(stack, down, static_cast<int>(lower + 1), left, right);
        // The circles whose widths the rows that use them paint.
        std::size_t from = padded;
        std::size_t to = 0;
        const auto cover = [&](bool used, const RowReach& reach) {
            if (used && reach.Circles() > 0) {
                from = std::min(from, reach.From());
                to = std::max(to, reach.reaching);
            }
        };
        cover(paintUpper, up);
        cover(paintLower, lowerReach);
        cover(nextBelow, down);
        if (from < to) {
            const std::size_t wholeVectors = (to - from + Lanes - 1) / Lanes * Lanes;
            HalfWidths(widths.data() + from, squares.data() + from, work.sumsX.data() + from, sumsY.data() + from,
                wholeVectors, static_cast<std::int32_t>(2 * upper + 1));
        }
        if (paintUpper)
            everyPixel =
                PaintRow(stack, work, up, widths.data(), widths.data(), rowOf(upper), left, right, uncovered) &&
                everyPixel;
        if (paintLower)
            everyPixel = PaintRow(stack, work, lowerReach, widths.data(), earlierWidths.data(), rowOf(lower), left,
                             right, uncovered) &&
                everyPixel;
        widths.swap(earlierWidths);
    }
    return everyPixel;
}

#if defined(__x86_64__)
// GCC is told to keep to eight lanes, which with mask registers beat sixteen on the few circles a
// row reaches; clang knows no such option here and picks its own width.
#if defined(__clang__)
#define WithAvx512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq")))
#else
#define WithAvx512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,prefer-vector-width=256")))
#endif

WithAvx512 bool RowsAvx512(const CircleStackView& stack, const TRect& area, std::uint32_t* topLeft,
    std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered)
{
    return RowsIn(stack, area, topLeft, stride, uncovered);
}

__attribute__((target("avx2"))) bool RowsAvx2(const CircleStackView& stack, const TRect& area, std::uint32_t* topLeft,
    std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered)
{
    return RowsIn(stack, area, topLeft, stride, uncovered);
}
#endif

bool RowsBaseline(const CircleStackView& stack, const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride,
    std::optional<std::uint32_t> uncovered)
{
    return RowsIn(stack, area, topLeft, stride, uncovered);
}

using RowsForm = bool (*)(
    const CircleStackView&, const TRect&, std::uint32_t*, std::ptrdiff_t, std::optional<std::uint32_t>);

RowsForm FormFor(CircleStack::Form form)
{
#if defined(__x86_64__)
    switch (form) {
    case CircleStack::Form::Avx512:
        return RowsAvx512;
    case CircleStack::Form::Avx2:
        return RowsAvx2;
    case CircleStack::Form::Baseline:
        return RowsBaseline;
    }
#else
    static_cast<void>(form);
#endif
    return RowsBaseline;
}

CircleStack::Form WidestForm()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512dq"))
        return CircleStack::Form::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return CircleStack::Form::Avx2;
#endif
    return CircleStack::Form::Baseline;
}

std::atomic<RowsForm> chosenForm{FormFor(WidestForm())};

} // namespace

bool CircleStack::Runs(Form form)
{
    const Form widest = WidestForm();
    return form == Form::Baseline || form == widest || (form == Form::Avx2 && widest == Form::Avx512);
}

void CircleStack::Use(Form form)
{
    chosenForm.store(FormFor(Runs(form) ? form : WidestForm()), std::memory_order_relaxed);
}

bool CircleStack::CoversArea(const TRect& area) const
{
    const CircleStackView stack = View();
    // A circle holds the rectangle between pixels it holds at the four corners.
    return !diameters_.empty() && !area.IsEmpty() && stack.Covers(0, area.Left, area.Top) &&
        stack.Covers(0, area.Right - 1, area.Top) && stack.Covers(0, area.Left, area.Bottom - 1) &&
        stack.Covers(0, area.Right - 1, area.Bottom - 1);
}

bool CircleStack::Rasterize(
    const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered) const
{
    return chosenForm.load(std::memory_order_relaxed)(View(), area, topLeft, stride, uncovered);
}

CircleStackView CircleStack::View() const
{
    return CircleStackView{
        diameters_.size(), diameters_.data(), squares_.data(), sumsX_.data(), sumsY_.data(), pixels_.data(), centreY_};
}

} // namespace quolmes
