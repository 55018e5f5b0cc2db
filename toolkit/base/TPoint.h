#pragma once

#include <ostream>

// A point in pixels, x to the right and y downwards.
struct TPoint {
    int X = 0;
    int Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const TPoint& point)
{
    return out << "(" << point.X << ", " << point.Y << ")";
}
