#include "quolmes/toolkit/graphics/Stripes_p.h"

#include "quolmes/toolkit/graphics/RowFill_p.h"
#include "quolmes/toolkit/graphics/SpanRasterizer_p.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quolmes {

bool Stripes::AddFirst(const TRect& rect, std::uint32_t pixel)
{
    // A gradient brings its bands together; room for the most bands it has saves regrowing.
    rects_.reserve(256);
    rects_.push_back(Band{rect, pixel});
    return true;
}

TRect Stripes::Bounds() const
{
    if (rects_.empty())
        return TRect{};
    TRect bounds = rects_.front().rect;
    for (const Band& band : rects_) {
        bounds = Enclosing(bounds, band.rect);
    }
    return bounds;
}

void Stripes::Clear()
{
    rects_.clear();
    sameColumns_ = true;
    sameRows_ = true;
}

void Stripes::AddTo(SpanRasterizer& shapes) const
{
    for (const Band& band : rects_)
        shapes.AddRect(band.rect, band.pixel);
}

Stripes Stripes::Moved(int dx, int dy) const
{
    Stripes moved;
    moved.rects_.reserve(rects_.size());
    for (const Band& band : rects_) {
        const TRect& r = band.rect;
        moved.rects_.push_back(Band{TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}, band.pixel});
    }
    moved.sameColumns_ = sameColumns_;
    moved.sameRows_ = sameRows_;
    return moved;
}

std::optional<std::size_t> Stripes::SideBySideFrom() const
{
    std::size_t from = rects_.size() - 1;
    while (from > 0 && rects_[from - 1].rect.Right == rects_[from].rect.Left)
        --from;
    const int first = rects_[from].rect.Left;
    const int last = rects_.back().rect.Right;
    for (std::size_t k = 0; k < from; ++k) {
        if (rects_[k].rect.Left < first || rects_[k].rect.Right > last)
            return std::nullopt;
    }
    return from;
}

std::vector<std::optional<std::uint32_t>> Stripes::Winners(int first, int last, bool rows) const
{
    std::vector<std::optional<std::uint32_t>> winners(static_cast<std::size_t>(last - first));
    // Later rectangles overwrite earlier ones, as they would be drawn.
    for (const Band& band : rects_) {
        const int from = std::max(rows ? band.rect.Top : band.rect.Left, first) - first;
        const int to = std::min(rows ? band.rect.Bottom : band.rect.Right, last) - first;
        for (int k = from; k < to; ++k)
            winners[static_cast<std::size_t>(k)] = band.pixel;
    }
    return winners;
}

bool Stripes::Rasterize(
    const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered) const
{
    if (area.IsEmpty())
        return true;
    return sameColumns_ ? RasterizeRows(area, topLeft, stride, uncovered)
                        : RasterizeColumns(area, topLeft, stride, uncovered);
}

// Every rectangle spans the same columns: each row is the colour of the last one covering it.
bool Stripes::RasterizeRows(
    const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered) const
{
    const TRect& columns = rects_.front().rect;
    const int left = std::max(columns.Left, area.Left) - area.Left;
    const int right = std::min(columns.Right, area.Right) - area.Left;
    const int width = area.Width();
    if (left >= right) {
        if (uncovered) {
            for (int r = 0; r < area.Height(); ++r)
                FillPixels(topLeft + r * stride, width, *uncovered);
        }
        return false;
    }
    const std::vector<std::optional<std::uint32_t>> winners = Winners(area.Top, area.Bottom, true);
    bool every = left == 0 && right == width;
    for (std::size_t r = 0; r < winners.size(); ++r) {
        std::uint32_t* const row = topLeft + static_cast<std::ptrdiff_t>(r) * stride;
        if (!winners[r]) {
            every = false;
            if (uncovered)
                FillPixels(row, width, *uncovered);
            continue;
        }
        FillPixels(row + left, right - left, *winners[r]);
        if (uncovered) {
            FillPixels(row, left, *uncovered);
            FillPixels(row + right, width - right, *uncovered);
        }
    }
    return every;
}

// Every rectangle spans the same rows: the first of them is worked out column by column and the
// others are copies of it.
bool Stripes::RasterizeColumns(
    const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered) const
{
    const TRect& rows = rects_.front().rect;
    const int top = std::max(rows.Top, area.Top) - area.Top;
    const int bottom = std::min(rows.Bottom, area.Bottom) - area.Top;
    const int width = area.Width();
    const int height = area.Height();
    if (uncovered) {
        for (int r = 0; r < height; ++r) {
            if (r < top || r >= bottom)
                FillPixels(topLeft + r * stride, width, *uncovered);
        }
    }
    if (top >= bottom)
        return false;

    std::uint32_t* const first = topLeft + top * stride;
    const std::optional<std::size_t> sideBySide = SideBySideFrom();
    const FirstRow written =
        sideBySide ? WriteSideBySideRow(*sideBySide, area, first, uncovered) : WriteFirstRow(area, first, uncovered);
    for (int r = top + 1; r < bottom; ++r) {
        std::uint32_t* const row = topLeft + r * stride;
        if (written.wholeRow) {
            std::memcpy(row, first, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
            continue;
        }
        for (const auto& [from, to] : written.covered)
            std::memcpy(row + from, first + from, static_cast<std::size_t>(to - from) * sizeof(std::uint32_t));
    }
    return written.allColumns && top == 0 && bottom == height;
}

Stripes::FirstRow Stripes::WriteFirstRow(
    const TRect& area, std::uint32_t* first, std::optional<std::uint32_t> uncovered) const
{
    const int width = area.Width();
    const std::vector<std::optional<std::uint32_t>> winners = Winners(area.Left, area.Right, false);
    FirstRow written;
    written.allColumns =
        std::all_of(winners.begin(), winners.end(), [](const auto& winner) { return winner.has_value(); });
    // A short run may write on into the next run when that run is written afterwards.
    written.wholeRow = written.allColumns || uncovered.has_value();
    for (int x = 0; x < width;) {
        int end = x + 1;
        while (end < width && winners[static_cast<std::size_t>(end)] == winners[static_cast<std::size_t>(x)])
            ++end;
        const std::optional<std::uint32_t>& winner = winners[static_cast<std::size_t>(x)];
        if (winner || uncovered) {
            const std::uint32_t pixel = winner ? *winner : *uncovered;
            if (written.wholeRow && end - x <= ShortRun && x + ShortRun <= width)
                FillShortRun(first + x, pixel);
            else
                FillPixels(first + x, end - x, pixel);
        }
        if (winner && !written.wholeRow)
            written.covered.emplace_back(x, end);
        x = end;
    }
    return written;
}

Stripes::FirstRow Stripes::WriteSideBySideRow(
    std::size_t sideBySide, const TRect& area, std::uint32_t* first, std::optional<std::uint32_t> uncovered) const
{
    const int width = area.Width();
    const int from = std::clamp(rects_[sideBySide].rect.Left - area.Left, 0, width);
    const int to = std::clamp(rects_.back().rect.Right - area.Left, 0, width);
    FirstRow written;
    written.allColumns = from == 0 && to == width;
    // A short run may write on into the bands after it, or into the uncovered pixels written last.
    written.wholeRow = written.allColumns || uncovered.has_value();
    for (std::size_t k = sideBySide; k < rects_.size(); ++k) {
        const int left = std::max(rects_[k].rect.Left - area.Left, 0);
        const int right = std::min(rects_[k].rect.Right - area.Left, width);
        if (left >= right)
            continue;
        if (written.wholeRow && right - left <= ShortRun && left + ShortRun <= width)
            FillShortRun(first + left, rects_[k].pixel);
        else
            FillPixels(first + left, right - left, rects_[k].pixel);
    }
    if (uncovered) {
        FillPixels(first, from, *uncovered);
        FillPixels(first + to, width - to, *uncovered);
    }
    if (!written.wholeRow && from < to)
        written.covered.emplace_back(from, to);
    return written;
}

} // namespace quolmes
