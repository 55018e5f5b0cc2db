#pragma once

#include "quolmes/toolkit/base/TColor.h"
#include "quolmes/toolkit/base/TRect.h"

class TCanvas;

namespace quolmes {

// Draws width rings of one pixel just inside the rectangle, the top and left edges in topColor,
// the bottom and right edges in bottomColor, and moves the rectangle's edges inwards by width.
// Each ring gives its top-right pixel to the right edge and its bottom-left pixel to the left edge,
// so a lowered ring (shadow above, highlight below) reads as a notch cut into the surface.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

} // namespace quolmes
