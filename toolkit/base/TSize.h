#pragma once

#include <ostream>

// A width and a height in pixels, as text measurements report them.
struct TSize {
    int cx = 0;
    int cy = 0;

    friend bool operator==(const TSize&, const TSize&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const TSize& size)
{
    return out << size.cx << " x " << size.cy;
}
