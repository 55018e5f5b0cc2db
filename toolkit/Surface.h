#pragma once

#include "Palette.h"
#include "TBrush.h"
#include "TCopyMode.h"
#include "TPen.h"
#include "TRect.h"

class TBitmap;

// A device context: the operations a canvas sends its drawing to. Colours arrive exactly as the
// program gave them; each device resolves system colours and palette-relative colours itself.
// Coordinates are pixels relative to the device's origin.
class Surface {
public:
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    virtual ~Surface();

    // Fills the rectangle with the brush, left and top edges included, right and bottom edges
    // excluded. A clear brush fills nothing; the pen plays no part.
    virtual void FillRect(const TRect& rect, const TBrush& brush) = 0;

    // The ellipse inscribed in the box, filled with the brush and outlined with the pen, the outline
    // lying inside the box. A clear pen draws no outline.
    virtual void Ellipse(const TRect& box, const TPen& pen, const TBrush& brush) = 0;

    // Selects a palette into the device and returns the one selected before.
    virtual HPALETTE SelectPalette(HPALETTE palette, bool forceBackground) = 0;

    // Maps the selected palette onto the device; returns the number of entries that changed the
    // device's colours.
    virtual int RealizePalette() = 0;

    // Copies the whole bitmap at its own size with its top-left corner at (x, y), combining it with
    // what lies beneath through the copy mode.
    virtual void DrawBitmap(int x, int y, const TBitmap& bitmap, TCopyMode copyMode) = 0;

    // Narrows the area that later operations may change to its intersection with the rectangle.
    virtual void IntersectClipRect(const TRect& rect) = 0;
};
