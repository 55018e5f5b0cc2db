#pragma once

#include "quolmes/toolkit/base/TColor.h"

#include <cstdint>

enum TPenStyle : std::uint8_t {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
};

// The pen a canvas outlines shapes with. A clear pen draws no outline at all.
struct TPen {
    TPenStyle Style = psSolid;
    TColor Color = clBlack;
    int Width = 1;

    friend bool operator==(const TPen&, const TPen&) = default;
};
