#pragma once

#include "quolmes/toolkit/base/TRect.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

class QImage;

namespace quolmes {

// Draws an image scaled into the rectangle, blended by its transparency, as TCanvas::StretchDraw
// draws a picture's graphic: for the toolkit's own images, such as a window rendered by Qt.
void StretchDrawImage(TCanvas& canvas, const TRect& rect, const QImage& image);

} // namespace quolmes
