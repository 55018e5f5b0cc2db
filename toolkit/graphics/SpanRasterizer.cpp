#include "quolmes/toolkit/graphics/SpanRasterizer_p.h"

#include "quolmes/toolkit/graphics/RowFill_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>

namespace quolmes {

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

// One pass of Rasterize over the rows of an area, the usual case first: a row that looks like the
// one above it is copied; on any other the shapes that reach it grow one covered run, nested or
// side by side, and those apart from each other are painted run by run.
class SpanRasterizer::RowWriter {
public:
    RowWriter(const std::vector<Shape>& shapes, const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride,
        std::optional<std::uint32_t> uncovered)
        : shapes_(shapes)
        , area_(area)
        , rows_(area.Height())
        , width_(static_cast<std::size_t>(area.Width()))
        , topLeft_(topLeft)
        , stride_(stride)
        , uncovered_(uncovered)
    {
        MarkChangingRows();
        PrepareEllipses();
        OrderByFirstRow();
        // Room for a piece on each side of every shape, so that adding one needs no branch.
        leftPieces_.resize(shapes_.size() + 1);
        pieces_.resize(2 * shapes_.size() + 1);
    }

    // Writes every row of the area; returns whether the shapes covered every pixel.
    bool WriteRows()
    {
        int pending = 0;
        int leavingNow = 0;
        const std::uint32_t* previous = nullptr;
        for (int r = 0; r < rows_; ++r) {
            pending += changes_[static_cast<std::size_t>(r)];
            leavingNow += leaving_[static_cast<std::size_t>(r)];
            std::uint32_t* const rowStart = topLeft_ + r * stride_;
            if (previous != nullptr && pending == 0) {
                RepeatRow(previous, rowStart);
            } else {
                WriteRow(r, rowStart, leavingNow > 0);
                leavingNow = 0;
            }
            previous = rowStart;
        }
        return everyPixel_;
    }

private:
    // A piece of a row: its first column and its colour; it ends where the next piece starts.
    struct Piece {
        int first;
        std::uint32_t pixel;
    };

    // The columns [first, last) that the shapes of a row cover together, and how many pieces lie
    // on either side of the first shape's; apart when a shape lies apart from the others.
    struct Run {
        int first = 0;
        int last = 0;
        std::size_t leftCount = 0;
        std::size_t rightCount = 0;
        bool apart = false;
    };

    // A row looks like the one above it unless a rectangle starts or ends on it or an ellipse
    // reaches it or the row above; such rows are copied instead of worked out again.
    void MarkChangingRows()
    {
        changes_.assign(static_cast<std::size_t>(rows_) + 1, 0);
        for (const Shape& shape : shapes_) {
            const int top = shape.box.Top - area_.Top;
            const int bottom = shape.box.Bottom - area_.Top;
            if (shape.ellipse) {
                MarkRows(std::clamp(top, 0, rows_), std::clamp(bottom + 1, 0, rows_));
                continue;
            }
            for (const int edge : {top, bottom}) {
                if (edge >= 0 && edge < rows_)
                    MarkRows(edge, edge + 1);
            }
        }
    }

    void MarkRows(int first, int last)
    {
        if (first >= last)
            return;
        ++changes_[static_cast<std::size_t>(first)];
        --changes_[static_cast<std::size_t>(last)];
    }

    // The ellipses' values live beside the shapes; a gradient of stripes needs none of them.
    void PrepareEllipses()
    {
        anyEllipse_ = std::any_of(shapes_.begin(), shapes_.end(), [](const Shape& shape) { return shape.ellipse; });
        const std::size_t slots = anyEllipse_ ? shapes_.size() : 0;
        ellipses_.resize(slots);
        rowSums_.assign(slots, 0.0F);
        heights_.assign(slots, 0.0F);
        ratios_.assign(slots, 0.0F);
        parities_.assign(slots, 0);
        widest_.assign(slots, 0);
        unsure_.assign(slots, 0);
        for (std::size_t i = 0; i < slots; ++i) {
            if (!shapes_[i].ellipse)
                continue;
            const EllipseRows& ellipse = ellipses_[i].emplace(shapes_[i].box);
            rowSums_[i] = ellipse.RowSum();
            heights_[i] = ellipse.Height();
            ratios_[i] = ellipse.Ratio();
            parities_[i] = ellipse.Parity();
        }
    }

    // The shapes that reach the area, by the row they join it on, and the rows they leave it on.
    // Shapes join and leave only on rows that are worked out afresh, since their edges mark those
    // rows.
    void OrderByFirstRow()
    {
        firstRows_.assign(shapes_.size(), 0);
        leaving_.assign(static_cast<std::size_t>(rows_) + 1, 0);
        for (std::size_t i = 0; i < shapes_.size(); ++i) {
            const TRect& box = shapes_[i].box;
            const int first = std::max(box.Top, area_.Top) - area_.Top;
            const int last = std::min(box.Bottom, area_.Bottom) - area_.Top;
            if (first >= last || box.Right <= area_.Left || box.Left >= area_.Right)
                continue;
            joining_.push_back(static_cast<std::uint32_t>(i));
            firstRows_[i] = first;
            ++leaving_[static_cast<std::size_t>(last)];
        }
        // Shapes joining on the same row may come in any order: each takes its place among the
        // active ones by its drawing order.
        std::sort(joining_.begin(), joining_.end(),
            [&](std::uint32_t a, std::uint32_t b) { return firstRows_[a] < firstRows_[b]; });
        active_.reserve(joining_.size());
    }

    void RepeatRow(const std::uint32_t* previous, std::uint32_t* rowStart) const
    {
        if (uniform_) {
            FillPixels(rowStart, static_cast<std::ptrdiff_t>(width_), *uniform_);
        } else if (whole_ || uncovered_) {
            std::memcpy(rowStart, previous, width_ * sizeof(std::uint32_t));
        } else {
            for (const auto& [first, last] : covered_)
                std::memcpy(rowStart + (first - area_.Left), previous + (first - area_.Left),
                    static_cast<std::size_t>(last - first) * sizeof(std::uint32_t));
        }
    }

    void WriteRow(int r, std::uint32_t* rowStart, bool shapesLeave)
    {
        const int y = area_.Top + r;
        std::uint32_t* const row = rowStart - area_.Left;
        UpdateActive(r, y, shapesLeave);
        covered_.clear();
        const Run run = GrowRun(y);
        if (!run.apart)
            PaintRun(run, row);
        else
            PaintApart(y, row);
        FinishRow(row);
    }

    // The shapes that reach row y, last drawn first, and the widths of the ellipses among them.
    void UpdateActive(int r, int y, bool shapesLeave)
    {
        if (shapesLeave)
            std::erase_if(active_, [&](std::uint32_t i) { return shapes_[i].box.Bottom <= y; });
        for (; nextJoining_ < joining_.size() && firstRows_[joining_[nextJoining_]] <= r; ++nextJoining_) {
            const std::uint32_t i = joining_[nextJoining_];
            active_.insert(std::upper_bound(active_.begin(), active_.end(), i, std::greater<>()), i);
        }
        // Only the shapes from the first active one to the last can be asked for their span.
        if (anyEllipse_ && !active_.empty()) {
            const std::size_t low = active_.back();
            EstimateWidest(widest_.data() + low, unsure_.data() + low, rowSums_.data() + low, heights_.data() + low,
                ratios_.data() + low, parities_.data() + low, active_.front() + 1 - low, static_cast<float>(2 * y + 1));
        }
    }

    // The columns of row y that shape i covers, inside the area.
    __attribute__((always_inline)) std::pair<int, int> SpanOf(std::size_t i, int y) const
    {
        const TRect& box = shapes_[i].box;
        auto [first, last] =
            shapes_[i].ellipse ? ellipses_[i]->Span(y, widest_[i], unsure_[i] != 0) : std::pair{box.Left, box.Right};
        return std::pair{std::max(first, area_.Left), std::min(last, area_.Right)};
    }

    // Nested shapes and shapes side by side, the usual case, grow one covered run: each shape adds
    // at most a piece on its left and one on its right, to be written once the row is known.
    Run GrowRun(int y)
    {
        // The run is kept in locals: in the members, every store of a piece might change it.
        int runFirst = 0;
        int runLast = 0;
        std::size_t leftCount = 0;
        std::size_t rightCount = 0;
        Piece* const left = leftPieces_.data();
        Piece* const right = pieces_.data();
        for (const std::uint32_t i : active_) {
            const auto [first, last] = SpanOf(i, y);
            if (first >= last)
                continue;
            if (runFirst == runLast) {
                runFirst = first;
                runLast = last;
                right[rightCount++] = Piece{first, shapes_[i].pixel};
            } else if (last < runFirst || first > runLast) {
                return Run{.apart = true};
            } else {
                // Whether a ring has a piece on either side depends on how the rounding falls on
                // this row; written without branches, it costs no mispredictions.
                left[leftCount] = Piece{first, shapes_[i].pixel};
                leftCount += first < runFirst ? 1 : 0;
                runFirst = std::min(runFirst, first);
                right[rightCount] = Piece{runLast, shapes_[i].pixel};
                rightCount += last > runLast ? 1 : 0;
                runLast = std::max(runLast, last);
            }
            if (runFirst == area_.Left && runLast == area_.Right)
                break;
        }
        return Run{runFirst, runLast, leftCount, rightCount};
    }

    // Writes the pieces of the run from left to right.
    void PaintRun(const Run& run, std::uint32_t* row)
    {
        const auto paint = [&](const Piece& piece, int last) {
            if (last - piece.first <= ShortRun && piece.first + ShortRun <= run.last)
                FillShortRun(row + piece.first, piece.pixel);
            else
                FillPixels(row + piece.first, last - piece.first, piece.pixel);
        };
        for (std::size_t k = run.leftCount; k-- > 0;)
            paint(leftPieces_[k], k > 0 ? leftPieces_[k - 1].first : pieces_[0].first);
        for (std::size_t k = 0; k < run.rightCount; ++k)
            paint(pieces_[k], k + 1 < run.rightCount ? pieces_[k + 1].first : run.last);
        if (run.first < run.last)
            covered_.emplace_back(run.first, run.last);
        uniform_ = run.leftCount + run.rightCount == 1 ? std::optional(pieces_[0].pixel) : std::nullopt;
    }

    // Shapes apart from each other on row y: every run is kept and painted as it comes.
    void PaintApart(int y, std::uint32_t* row)
    {
        int painted = 0;
        std::uint32_t firstPixel = 0;
        for (const std::uint32_t j : active_) {
            const auto [first, last] = SpanOf(j, y);
            if (first >= last)
                continue;
            if (painted++ == 0)
                firstPixel = shapes_[j].pixel;
            Cover(covered_, first, last, shapes_[j].pixel, row);
            if (CoversRow())
                break;
        }
        uniform_ = painted == 1 ? std::optional(firstPixel) : std::nullopt;
    }

    bool CoversRow() const
    {
        return covered_.size() == 1 && covered_.front().first == area_.Left && covered_.front().second == area_.Right;
    }

    // What the next rows copy from this one, and the pixels no shape covered.
    void FinishRow(std::uint32_t* row)
    {
        whole_ = CoversRow();
        if (!whole_)
            uniform_.reset();
        everyPixel_ = everyPixel_ && whole_;
        if (!whole_ && uncovered_)
            FillUncovered(covered_, area_.Left, area_.Right, *uncovered_, row);
    }

    const std::vector<Shape>& shapes_;
    const TRect area_;
    const int rows_;
    const std::size_t width_;
    std::uint32_t* const topLeft_;
    const std::ptrdiff_t stride_;
    const std::optional<std::uint32_t> uncovered_;

    std::vector<int> changes_;
    bool anyEllipse_ = false;
    std::vector<std::optional<EllipseRows>> ellipses_;
    std::vector<float> rowSums_;
    std::vector<float> heights_;
    std::vector<float> ratios_;
    std::vector<std::int32_t> parities_;
    std::vector<std::int32_t> widest_;
    std::vector<std::int32_t> unsure_;

    std::vector<std::uint32_t> joining_;
    std::vector<int> firstRows_;
    std::vector<int> leaving_;
    std::vector<std::uint32_t> active_;
    std::size_t nextJoining_ = 0;

    std::vector<Piece> leftPieces_;
    std::vector<Piece> pieces_;

    // What the last row written left for the rows that repeat it.
    Spans covered_;
    bool whole_ = false;
    std::optional<std::uint32_t> uniform_;
    bool everyPixel_ = true;
};

bool SpanRasterizer::Rasterize(
    const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered) const
{
    if (area.IsEmpty())
        return true;
    // A lone circle keeps the general rule, which the stacks are held to. What lies beneath the
    // stack is hidden when its first circle covers the area.
    if (circles_.Size() >= 2 && (circlesFrom_ == 0 || circles_.CoversArea(area)))
        return circles_.Rasterize(area, topLeft, stride, uncovered);
    return RowWriter(shapes_, area, topLeft, stride, uncovered).WriteRows();
}

} // namespace quolmes
