#pragma once

#include <algorithm>
#include <ostream>

// A rectangle in pixels. The left and top edges belong to it, the right and bottom edges do not,
// so a rectangle whose right edge is not beyond its left edge holds no pixel.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

    friend bool operator==(const TRect&, const TRect&) = default;
};

namespace quolmes {

// The smallest rectangle that holds both, as their edges stand, empty or not.
inline TRect Enclosing(const TRect& a, const TRect& b)
{
    return TRect{
        std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

} // namespace quolmes

inline std::ostream& operator<<(std::ostream& out, const TRect& rect)
{
    return out << "(" << rect.Left << ", " << rect.Top << ", " << rect.Right << ", " << rect.Bottom << ")";
}
