#include "support/EllipseModel.h"

#include <cstdint>

bool CentreInEllipse(const TRect& box, int x, int y)
{
    const std::int64_t w = box.Width();
    const std::int64_t h = box.Height();
    if (w <= 0 || h <= 0)
        return false;
    const std::int64_t dx = 2 * x + 1 - box.Left - box.Right;
    const std::int64_t dy = 2 * y + 1 - box.Top - box.Bottom;
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}
