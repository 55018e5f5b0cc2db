#pragma once

#include <cstdint>

// a * b / c on signed 16-bit values with an exact 32-bit product, rounded to the nearest integer
// with exact halves away from zero. A divisor of 0 gives -1, as the platform's own MulDiv does.
std::int32_t MulDiv(std::int16_t a, std::int16_t b, std::int16_t c);
