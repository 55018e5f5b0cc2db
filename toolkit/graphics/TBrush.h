#pragma once

#include "quolmes/toolkit/base/TColor.h"

#include <cstdint>

enum TBrushStyle : std::uint8_t {
    bsSolid,
    bsClear,
};

// The brush a canvas fills with. The colour is kept exactly as given, system and palette-relative
// colours included; only the device resolves it.
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;

    friend bool operator==(const TBrush&, const TBrush&) = default;
};
