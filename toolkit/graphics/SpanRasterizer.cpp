#include "quolmes/toolkit/graphics/SpanRasterizer_p.h"

#include "quolmes/toolkit/graphics/RowFill_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>

namespace {

// The products of the ellipse test need more than 64 bits for boxes wider than 2^15 pixels; in
// 128 bits they stay exact for every box whose sides are below 2^24.
__extension__ using Wide = __int128;

// The row spans of one ellipse, with what every row needs worked out once. A row's span comes
// from an estimate of the widest doubled offset X that the rasteriser works out for all shapes of
// the row at once (EstimateWidest) and that this class settles exactly.
class EllipseRows {
public:
    explicit EllipseRows(const TRect& box)
        : box_(box)
        , w_(std::int64_t{box.Right} - box.Left)
        , h_(std::int64_t{box.Bottom} - box.Top)
        , ww_(w_ * w_)
        , hh_(h_ * h_)
        , sum_(std::int64_t{box.Left} + box.Right)
        , rowSum_(std::int64_t{box.Top} + box.Bottom)
        , parity_((sum_ + 1) & 1)
        , small_(w_ <= Small && h_ <= Small)
    {
    }

    float RowSum() const { return static_cast<float>(rowSum_); }
    float Height() const { return static_cast<float>(h_); }
    // A box too large for the estimate gets none, so that its estimate stays a small number.
    float Ratio() const { return small_ ? static_cast<float>(w_) / static_cast<float>(h_) : 0.0F; }
    std::int32_t Parity() const { return static_cast<std::int32_t>(parity_); }

    // The test of SpanRasterizer::EllipseSpan in 64 bits, from the estimated widest offset of the
    // row's parity; the exact test runs only where the estimate was unsure, and then one step up
    // and one down settle it.
    std::pair<int, int> Span(int y, std::int32_t widest, bool unsure) const
    {
        if (!small_)
            return SpanRasterizer::EllipseSpan(box_, y);
        std::int64_t x = widest;
        if (unsure) {
            const std::int64_t rowOffset = 2 * std::int64_t{y} + 1 - rowSum_;
            if (rowOffset < -h_ || rowOffset > h_)
                return {0, 0};
            const std::int64_t limit = ww_ * (hh_ - rowOffset * rowOffset);
            x += (x + 2) * (x + 2) * hh_ <= limit ? 2 : 0;
            x -= x * x * hh_ > limit ? 2 : 0;
        }
        if (x < 0)
            return {0, 0};
        return {static_cast<int>((sum_ - 1 - x) / 2), static_cast<int>((sum_ - 1 + x) / 2 + 1)};
    }

private:
    // Up to 2^15 pixels a side every product of the test fits 64 bits, and every offset and side
    // is exact in a float.
    static constexpr std::int64_t Small = 32767;

    TRect box_;
    std::int64_t w_, h_, ww_, hh_, sum_, rowSum_, parity_;
    bool small_;
};

// The widest doubled offset of the row's parity of every ellipse on the row with doubled centre
// rowCentre, estimated as W / H * sqrt(H² - Y²) with the difference of squares taken as
// (H - |Y|)(H + |Y|), so that a row near the top of an ellipse loses no precision. In single
// precision the estimate lies within 0.01 of the exact value for sides up to 2^15; an offset of
// the parity closer to it than the margin marks the estimate unsure. The loop runs eight ellipses
// at a time where the processor can.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void EstimateWidest(std::int32_t* widest, std::int32_t* unsure, const float* rowSums, const float* heights,
    const float* ratios, const std::int32_t* parities, std::size_t count, float rowCentre)
{
    constexpr float Margin = 0.05F;
    for (std::size_t i = 0; i < count; ++i) {
        const float offset = std::fabs(rowCentre - rowSums[i]);
        const float rest = std::max((heights[i] - offset) * (heights[i] + offset), 0.0F);
        const float estimate = ratios[i] * std::sqrt(rest);
        std::int32_t x = static_cast<std::int32_t>(estimate);
        x -= (x ^ parities[i]) & 1;
        widest[i] = x;
        unsure[i] = static_cast<std::int32_t>(estimate - static_cast<float>(x) < Margin) |
            static_cast<std::int32_t>(static_cast<float>(x + 2) - estimate < Margin);
    }
}

} // namespace

void SpanRasterizer::Add(const TRect& box, std::uint32_t pixel, bool ellipse)
{
    if (box.IsEmpty())
        return;
    // A gradient brings its bands together; room for the most bands it has saves regrowing.
    if (shapes_.empty())
        shapes_.reserve(256);
    if (!ellipse) {
        if (circles_.Size() > 0)
            circles_.Clear();
    } else if (circles_.Size() == 0 || !circles_.Continues(box)) {
        circles_.Clear();
        circles_.Add(box, pixel);
        circlesFrom_ = shapes_.size();
    } else {
        circles_.Add(box, pixel);
    }
    shapes_.push_back(Shape{box, pixel, ellipse});
}

void SpanRasterizer::Clear()
{
    shapes_.clear();
    circles_.Clear();
}

void SpanRasterizer::AddRect(const TRect& rect, std::uint32_t pixel)
{
    Add(rect, pixel, false);
}

void SpanRasterizer::AddEllipse(const TRect& box, std::uint32_t pixel)
{
    Add(box, pixel, true);
}

SpanRasterizer SpanRasterizer::Moved(int dx, int dy) const
{
    SpanRasterizer moved;
    for (const Shape& shape : shapes_) {
        const TRect box{shape.box.Left + dx, shape.box.Top + dy, shape.box.Right + dx, shape.box.Bottom + dy};
        moved.Add(box, shape.pixel, shape.ellipse);
    }
    return moved;
}

TRect SpanRasterizer::Bounds() const
{
    if (shapes_.empty())
        return TRect{};
    TRect bounds = shapes_.front().box;
    for (const Shape& shape : shapes_) {
        bounds = Enclosing(bounds, shape.box);
    }
    return bounds;
}

// In doubled coordinates measured from the box's centre, the centre of pixel (x, y) lies at
// X = 2x + 1 - (Left + Right), Y = 2y + 1 - (Top + Bottom), and the inscribed ellipse has the
// half axes W and H, the box's sides; the centre lies inside or on it when
// X² H² + Y² W² <= W² H². The widest X of the row's parity is found from a floating estimate and
// settled by that exact integer test.
std::pair<int, int> SpanRasterizer::EllipseSpan(const TRect& box, int y)
{
    const std::int64_t w = std::int64_t{box.Right} - box.Left;
    const std::int64_t h = std::int64_t{box.Bottom} - box.Top;
    if (w <= 0 || h <= 0)
        return {0, 0};
    const std::int64_t sum = std::int64_t{box.Left} + box.Right;
    const std::int64_t rowOffset = 2 * std::int64_t{y} + 1 - (std::int64_t{box.Top} + box.Bottom);
    if (rowOffset < -h || rowOffset > h)
        return {0, 0};
    const Wide limit = Wide{w} * w * (Wide{h} * h - Wide{rowOffset} * rowOffset);
    const auto fits = [&](std::int64_t x) { return Wide{x} * x * h * h <= limit; };

    const std::int64_t parity = (sum + 1) & 1;
    const double estimate =
        static_cast<double>(w) * std::sqrt(static_cast<double>(h * h - rowOffset * rowOffset)) / static_cast<double>(h);
    std::int64_t widest = static_cast<std::int64_t>(estimate);
    if ((widest & 1) != parity)
        --widest;
    while (fits(widest + 2))
        widest += 2;
    while (widest >= 0 && !fits(widest))
        widest -= 2;
    if (widest < 0)
        return {0, 0};
    return {static_cast<int>((sum - 1 - widest) / 2), static_cast<int>((sum - 1 + widest) / 2 + 1)};
}

bool SpanRasterizer::Rasterize(
    const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered) const
{
    if (area.IsEmpty())
        return true;
    // A lone circle keeps the general rule, which the stacks are held to. What lies beneath the
    // stack is hidden when its first circle covers the area.
    if (circles_.Size() >= 2 && (circlesFrom_ == 0 || circles_.CoversArea(area)))
        return circles_.Rasterize(area, topLeft, stride, uncovered);
    const int rows = area.Height();

    // A row looks like the one above it unless a rectangle starts or ends on it or an ellipse
    // reaches it or the row above; such rows are copied instead of worked out again.
    std::vector<int> changes(static_cast<std::size_t>(rows) + 1, 0);
    for (const Shape& shape : shapes_) {
        const int top = shape.box.Top - area.Top;
        const int bottom = shape.box.Bottom - area.Top;
        if (shape.ellipse) {
            const int first = std::clamp(top, 0, rows);
            const int last = std::clamp(bottom + 1, 0, rows);
            if (first < last) {
                ++changes[static_cast<std::size_t>(first)];
                --changes[static_cast<std::size_t>(last)];
            }
            continue;
        }
        for (const int edge : {top, bottom}) {
            if (edge >= 0 && edge < rows) {
                ++changes[static_cast<std::size_t>(edge)];
                --changes[static_cast<std::size_t>(edge) + 1];
            }
        }
    }
    // The ellipses' values live beside the shapes; a gradient of stripes needs none of them.
    const bool anyEllipse =
        std::any_of(shapes_.begin(), shapes_.end(), [](const Shape& shape) { return shape.ellipse; });
    const std::size_t ellipseSlots = anyEllipse ? shapes_.size() : 0;
    std::vector<std::optional<EllipseRows>> ellipses(ellipseSlots);
    std::vector<float> rowSums(ellipseSlots, 0.0F);
    std::vector<float> heights(ellipseSlots, 0.0F);
    std::vector<float> ratios(ellipseSlots, 0.0F);
    std::vector<std::int32_t> parities(ellipseSlots, 0);
    std::vector<std::int32_t> widest(ellipseSlots, 0);
    std::vector<std::int32_t> unsure(ellipseSlots, 0);
    for (std::size_t i = 0; i < ellipseSlots; ++i) {
        if (!shapes_[i].ellipse)
            continue;
        const EllipseRows& ellipse = ellipses[i].emplace(shapes_[i].box);
        rowSums[i] = ellipse.RowSum();
        heights[i] = ellipse.Height();
        ratios[i] = ellipse.Ratio();
        parities[i] = ellipse.Parity();
    }

    const int left = area.Left;
    const int right = area.Right;
    const auto width = static_cast<std::size_t>(area.Width());
    const auto spanOf = [&](std::size_t i, int y) __attribute__((always_inline))
    {
        const TRect& box = shapes_[i].box;
        auto [first, last] =
            shapes_[i].ellipse ? ellipses[i]->Span(y, widest[i], unsure[i] != 0) : std::pair{box.Left, box.Right};
        return std::pair{std::max(first, left), std::min(last, right)};
    };

    // The shapes that reach the current row, last drawn first. Shapes join and leave only on rows
    // that are worked out afresh, since their edges mark those rows.
    std::vector<std::uint32_t> joining;
    std::vector<int> firstRows(shapes_.size(), 0);
    std::vector<int> leaving(static_cast<std::size_t>(rows) + 1, 0);
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        const TRect& box = shapes_[i].box;
        const int first = std::max(box.Top, area.Top) - area.Top;
        const int last = std::min(box.Bottom, area.Bottom) - area.Top;
        if (first >= last || box.Right <= left || box.Left >= right)
            continue;
        joining.push_back(static_cast<std::uint32_t>(i));
        firstRows[i] = first;
        ++leaving[static_cast<std::size_t>(last)];
    }
    // Shapes joining on the same row may come in any order: each takes its place among the active
    // ones by its drawing order.
    std::sort(
        joining.begin(), joining.end(), [&](std::uint32_t a, std::uint32_t b) { return firstRows[a] < firstRows[b]; });
    std::vector<std::uint32_t> active;
    active.reserve(joining.size());
    std::size_t nextJoining = 0;
    int leavingNow = 0;

    // A piece of a row: its first column and its colour; it ends where the next piece starts.
    struct Piece {
        int first;
        std::uint32_t pixel;
    };
    // Room for a piece on each side of every shape, so that adding one needs no branch.
    std::vector<Piece> leftPieces(shapes_.size() + 1);
    std::vector<Piece> pieces(2 * shapes_.size() + 1);
    Spans covered;
    bool whole = false;
    std::optional<std::uint32_t> uniform;
    bool everyPixel = true;
    int pending = 0;
    std::uint32_t* previous = nullptr;
    for (int r = 0; r < rows; ++r) {
        pending += changes[static_cast<std::size_t>(r)];
        leavingNow += leaving[static_cast<std::size_t>(r)];
        std::uint32_t* const rowStart = topLeft + r * stride;
        if (previous != nullptr && pending == 0) {
            if (uniform) {
                FillPixels(rowStart, static_cast<std::ptrdiff_t>(width), *uniform);
            } else if (whole || uncovered) {
                std::memcpy(rowStart, previous, width * sizeof(std::uint32_t));
            } else {
                for (const auto& [first, last] : covered)
                    std::memcpy(rowStart + (first - left), previous + (first - left),
                        static_cast<std::size_t>(last - first) * sizeof(std::uint32_t));
            }
            previous = rowStart;
            continue;
        }

        const int y = area.Top + r;
        std::uint32_t* const row = rowStart - left;
        if (leavingNow > 0) {
            std::erase_if(active, [&](std::uint32_t i) { return shapes_[i].box.Bottom <= y; });
            leavingNow = 0;
        }
        for (; nextJoining < joining.size() && firstRows[joining[nextJoining]] <= r; ++nextJoining) {
            const std::uint32_t i = joining[nextJoining];
            active.insert(std::upper_bound(active.begin(), active.end(), i, std::greater<>()), i);
        }
        // Only the shapes from the first active one to the last can be asked for their span.
        if (anyEllipse && !active.empty()) {
            const std::size_t low = active.back();
            EstimateWidest(widest.data() + low, unsure.data() + low, rowSums.data() + low, heights.data() + low,
                ratios.data() + low, parities.data() + low, active.front() + 1 - low, static_cast<float>(2 * y + 1));
        }

        // Nested shapes and shapes side by side, the usual case, grow one covered run: each shape
        // adds at most a piece on its left and one on its right, and the pieces are written once
        // the row is known, from left to right.
        bool apart = false;
        int runFirst = 0;
        int runLast = 0;
        std::size_t leftCount = 0;
        std::size_t rightCount = 0;
        for (const std::uint32_t i : active) {
            const auto [first, last] = spanOf(i, y);
            if (first >= last)
                continue;
            if (runFirst == runLast) {
                runFirst = first;
                runLast = last;
                pieces[rightCount++] = Piece{first, shapes_[i].pixel};
            } else if (last < runFirst || first > runLast) {
                apart = true;
                break;
            } else {
                // Whether a ring has a piece on either side depends on how the rounding falls on
                // this row; written without branches, it costs no mispredictions.
                leftPieces[leftCount] = Piece{first, shapes_[i].pixel};
                leftCount += first < runFirst ? 1 : 0;
                runFirst = std::min(runFirst, first);
                pieces[rightCount] = Piece{runLast, shapes_[i].pixel};
                rightCount += last > runLast ? 1 : 0;
                runLast = std::max(runLast, last);
            }
            if (runFirst == left && runLast == right)
                break;
        }

        covered.clear();
        if (!apart) {
            const auto paint = [&](const Piece& piece, int last) {
                if (last - piece.first <= ShortRun && piece.first + ShortRun <= runLast)
                    FillShortRun(row + piece.first, piece.pixel);
                else
                    FillPixels(row + piece.first, last - piece.first, piece.pixel);
            };
            for (std::size_t k = leftCount; k-- > 0;)
                paint(leftPieces[k], k > 0 ? leftPieces[k - 1].first : pieces[0].first);
            for (std::size_t k = 0; k < rightCount; ++k)
                paint(pieces[k], k + 1 < rightCount ? pieces[k + 1].first : runLast);
            if (runFirst < runLast)
                covered.emplace_back(runFirst, runLast);
            uniform = leftCount + rightCount == 1 ? std::optional(pieces[0].pixel) : std::nullopt;
        } else {
            // Shapes apart from each other on this row: every run is kept and painted as it comes.
            int painted = 0;
            std::uint32_t firstPixel = 0;
            for (const std::uint32_t j : active) {
                const auto [first, last] = spanOf(j, y);
                if (first >= last)
                    continue;
                if (painted++ == 0)
                    firstPixel = shapes_[j].pixel;
                Cover(covered, first, last, shapes_[j].pixel, row);
                if (covered.size() == 1 && covered.front().first == left && covered.front().second == right)
                    break;
            }
            uniform = painted == 1 ? std::optional(firstPixel) : std::nullopt;
        }
        whole = covered.size() == 1 && covered.front().first == left && covered.front().second == right;
        if (!whole)
            uniform.reset();
        everyPixel = everyPixel && whole;
        if (!whole && uncovered)
            FillUncovered(covered, left, right, *uncovered, row);
        previous = rowStart;
    }
    return everyPixel;
}
