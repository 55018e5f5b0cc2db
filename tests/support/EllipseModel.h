#pragma once

#include "quolmes/toolkit/base/TRect.h"

// The rule a filled ellipse is painted by, worked out apart from the surfaces that follow it.
// Whether the centre (x + 1/2, y + 1/2) of a pixel lies inside or on the ellipse inscribed in box,
// in whole numbers: with both sides doubled, ((2x + 1 - L - R) / W)² + ((2y + 1 - T - B) / H)² <= 1.
// The ellipse of a box without area is a point or a line on whole coordinates, where no centre lies.
bool CentreInEllipse(const TRect& box, int x, int y);
