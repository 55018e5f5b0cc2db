#pragma once

#include "quolmes/toolkit/base/TRect.h"
#include "quolmes/toolkit/graphics/CircleStack_p.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace quolmes {

// Solid rectangles and filled ellipses gathered in drawing order and written at once, from the last
// shape to the first, into rows of 32-bit pixels: every pixel is written once, in the colour of the
// last shape that covers it, instead of once for every shape drawn over it.
//
// A rectangle covers its pixels from its left and top edges up to, not including, its right and
// bottom edges. An ellipse covers exactly the pixels whose centres lie inside or on the ellipse
// inscribed in its box. Circles drawn one over the other about one centre, as a circular gradient
// draws its bands, are written by a circle stack (CircleStack_p.h) when they are all there is to
// see.
class SpanRasterizer {
public:
    void AddRect(const TRect& rect, std::uint32_t pixel);
    void AddEllipse(const TRect& box, std::uint32_t pixel);

    bool Empty() const { return shapes_.empty(); }
    void Clear();

    // The same shapes moved by (dx, dy).
    SpanRasterizer Moved(int dx, int dy) const;

    // The box around every shape gathered.
    TRect Bounds() const;

    // Writes the pixels the shapes cover inside area. topLeft is the pixel at (area.Left, area.Top)
    // and stride the distance in pixels from one row to the next. A pixel that no shape covers
    // keeps its value, or takes uncovered when one is given. Returns whether the shapes covered
    // every pixel of the area.
    bool Rasterize(const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride,
        std::optional<std::uint32_t> uncovered = std::nullopt) const;

    // The columns [first, second) of row y that the ellipse inscribed in box covers; an empty pair
    // when the row misses it.
    static std::pair<int, int> EllipseSpan(const TRect& box, int y);

private:
    struct Shape {
        TRect box;
        std::uint32_t pixel;
        bool ellipse;
    };
    // One pass of Rasterize over the rows of an area.
    class RowWriter;

    void Add(const TRect& box, std::uint32_t pixel, bool ellipse);

    std::vector<Shape> shapes_;
    // The circles at the end of the shapes that make a stack, and the index of its first circle.
    CircleStack circles_;
    std::size_t circlesFrom_ = 0;
};

} // namespace quolmes
