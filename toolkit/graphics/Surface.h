#pragma once

#include "quolmes/toolkit/base/TPoint.h"
#include "quolmes/toolkit/base/TRect.h"
#include "quolmes/toolkit/base/TSize.h"
#include "quolmes/toolkit/graphics/Palette.h"
#include "quolmes/toolkit/graphics/TBrush.h"
#include "quolmes/toolkit/graphics/TCopyMode.h"
#include "quolmes/toolkit/graphics/TPen.h"

#include <string_view>
#include <vector>

class QImage;
class TBitmap;
class TFont;

namespace quolmes {

// A device context: the operations a canvas sends its drawing to. Colours arrive exactly as the
// program gave them; each device resolves system colours and palette-relative colours itself.
// Coordinates are pixels relative to the device's origin. Text arrives as the program's bytes; the
// device decodes it (as UTF-8 when the bytes are valid UTF-8, as Windows-1252 otherwise) and draws
// it in the font's logical description and colour.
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
    // lying inside the box. A clear pen draws no outline. The fill covers exactly the pixels whose
    // centres lie inside or on the inscribed ellipse, so that a circle reaching beyond a pixel's
    // centre always paints it.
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

    // Keeps the device's state, its clip above all, until the matching RestoreState puts it back,
    // so that one paint leaves nothing behind for the next on the same device. Pairs nest. A
    // device that keeps no such state does nothing.
    virtual void SaveState();
    virtual void RestoreState();

    // Lays the text out in the rectangle by the rules of the flags (DrawTextFlags.h) and draws it,
    // clipped to the rectangle unless DT_NOCLIP is given. A solid brush first fills the cell of every line
    // drawn, as an opaque text background; a clear brush leaves what lies beneath alone. With
    // DT_CALCRECT nothing is drawn, and the rectangle's right and bottom edges move to fit the
    // widest line and all the lines. Returns the height of the text.
    virtual int DrawText(
        TRect& rect, std::string_view text, unsigned flags, const TFont& font, const TBrush& brush) = 0;

    // Draws one line with every character literal (no access keys, tabs or line breaks), turned by
    // the font's escapement counter-clockwise about (x, y), the top-left corner of the text in its
    // own frame. A solid brush fills the text's cell first.
    virtual void TextOut(int x, int y, std::string_view text, const TFont& font, const TBrush& brush) = 0;

    // The width and height of one line of text, measured along its own baseline, so that a turned
    // font measures like the unturned one; 0 x 0 when the text cannot be measured.
    virtual TSize TextExtent(std::string_view text, const TFont& font) = 0;

    // The closed polygon through the points, filled with the brush and outlined with the pen.
    virtual void Polygon(const std::vector<TPoint>& points, const TPen& pen, const TBrush& brush) = 0;

    // Draws the image scaled into the rectangle, blended by its transparency over what lies
    // beneath, as a picture with a transparency mask is drawn.
    virtual void DrawImage(const TRect& rect, const QImage& image) = 0;
};

} // namespace quolmes
