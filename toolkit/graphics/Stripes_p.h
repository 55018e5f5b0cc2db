#pragma once

#include "quolmes/toolkit/base/TRect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace quolmes {

class SpanRasterizer;

// Solid rectangles gathered in drawing order that all span the same columns, as the bands of a
// horizontal gradient do, or all the same rows, as those of a vertical one do. Such a drawing is
// one colour per row (or per column), found before a pixel is written, so every pixel is written
// once and each row is a single fill or a copy of the first. The pixels are those the rectangles
// give drawn one by one: each pixel in the colour of the last rectangle that covers it.
class Stripes {
public:
    // Adds the rectangle when the set stays stripes with it; otherwise adds nothing and returns
    // false. An empty rectangle covers nothing and is passed over.
    // Inline, as a gradient adds one rectangle per band.
    bool Add(const TRect& rect, std::uint32_t pixel)
    {
        if (rect.IsEmpty())
            return true;
        if (rects_.empty())
            return AddFirst(rect, pixel);
        const TRect& first = rects_.front().rect;
        const bool sameColumns = sameColumns_ && rect.Left == first.Left && rect.Right == first.Right;
        const bool sameRows = sameRows_ && rect.Top == first.Top && rect.Bottom == first.Bottom;
        if (!sameColumns && !sameRows)
            return false;
        sameColumns_ = sameColumns;
        sameRows_ = sameRows;
        rects_.push_back(Band{rect, pixel});
        return true;
    }

    bool Empty() const { return rects_.empty(); }
    void Clear();

    // The same rectangles, in the same order, on a span rasteriser.
    void AddTo(SpanRasterizer& shapes) const;

    // The same rectangles moved by (dx, dy).
    Stripes Moved(int dx, int dy) const;

    // The box around every rectangle gathered.
    TRect Bounds() const;

    // Writes the pixels the rectangles cover inside area, as SpanRasterizer::Rasterize does.
    bool Rasterize(const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride,
        std::optional<std::uint32_t> uncovered = std::nullopt) const;

private:
    struct Band {
        TRect rect;
        std::uint32_t pixel;
    };

    // Adds the first rectangle, which any rectangle makes stripes with.
    bool AddFirst(const TRect& rect, std::uint32_t pixel);
    // Where the last rectangles begin that lie side by side from left to right in drawing order,
    // each starting where the one before ends, when together they also cover every rectangle
    // drawn before them, as a vertical gradient's bands cover a new bitmap's white: then each
    // column is the colour of the one of them that covers it.
    std::optional<std::size_t> SideBySideFrom() const;
    // The colour of each row (or column) of [first, last) that a rectangle covers, from the
    // rectangles' top and bottom (or left and right) edges.
    std::vector<std::optional<std::uint32_t>> Winners(int first, int last, bool rows) const;
    bool RasterizeRows(
        const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered) const;
    // How the first row of column stripes was written, for the rows copied from it.
    struct FirstRow {
        // Whether every column of the row is covered.
        bool allColumns = false;
        // Whether the whole row was written, so that it is copied whole.
        bool wholeRow = false;
        // Otherwise, the columns [first, second) that a rectangle covers.
        std::vector<std::pair<int, int>> covered;
    };
    FirstRow WriteFirstRow(const TRect& area, std::uint32_t* first, std::optional<std::uint32_t> uncovered) const;
    FirstRow WriteSideBySideRow(
        std::size_t sideBySide, const TRect& area, std::uint32_t* first, std::optional<std::uint32_t> uncovered) const;
    bool RasterizeColumns(
        const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered) const;

    std::vector<Band> rects_;
    // Whether every rectangle spans the first one's columns, and whether every one spans its rows.
    bool sameColumns_ = true;
    bool sameRows_ = true;
};

} // namespace quolmes
