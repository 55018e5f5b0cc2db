#include "quolmes/toolkit/base/MulDiv.h"

#include <cstdlib>

std::int32_t MulDiv(std::int16_t a, std::int16_t b, std::int16_t c)
{
    if (c == 0)
        return -1;
    const std::int32_t product = std::int32_t{a} * std::int32_t{b};
    const std::int32_t divisor = std::int32_t{c};
    const std::int32_t magnitude = (std::abs(product) + std::abs(divisor) / 2) / std::abs(divisor);
    const bool negative = (product < 0) != (divisor < 0);
    return negative ? -magnitude : magnitude;
}
