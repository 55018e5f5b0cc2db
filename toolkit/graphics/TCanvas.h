#pragma once

#include "quolmes/toolkit/base/TPoint.h"
#include "quolmes/toolkit/base/TRect.h"
#include "quolmes/toolkit/base/TSize.h"
#include "quolmes/toolkit/graphics/Palette.h"
#include "quolmes/toolkit/graphics/TBrush.h"
#include "quolmes/toolkit/graphics/TCopyMode.h"
#include "quolmes/toolkit/graphics/TFont.h"
#include "quolmes/toolkit/graphics/TPen.h"
#include "quolmes/toolkit/text/DrawTextFlags.h"

#include <string_view>
#include <vector>

class TBitmap;
class TPicture;

namespace quolmes {
class BatchingSurface;
class Surface;
} // namespace quolmes

// The drawing state of pen, brush, font and copy mode, and the operations that draw with it on a
// surface. The state lives as long as the canvas; the surface is bound only while someone paints,
// and drawing without one raises an Exception.
class TCanvas {
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return pen_; }
    const TPen& Pen() const { return pen_; }
    TBrush& Brush() { return brush_; }
    const TBrush& Brush() const { return brush_; }
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }

    TCopyMode CopyMode() const { return copyMode_; }
    void SetCopyMode(TCopyMode copyMode) { copyMode_ = copyMode; }

    // Fills with the brush, right and bottom edges excluded.
    void FillRect(const TRect& rect);
    // The ellipse inscribed in the box (left, top)-(right, bottom), filled with the brush and
    // outlined with the pen.
    void Ellipse(int left, int top, int right, int bottom);
    // Draws the whole bitmap at its own size at (x, y) with the copy mode.
    void Draw(int x, int y, const TBitmap& bitmap);
    HPALETTE SelectPalette(HPALETTE palette, bool forceBackground);
    int RealizePalette();
    void IntersectClipRect(const TRect& rect);

    // Text laid out in the rectangle with the DrawText flags of DrawTextFlags.h, in the font, over the
    // brush (a clear brush leaves the background alone). Returns the height of the text; with
    // DT_CALCRECT it draws nothing and fits the rectangle to the text instead.
    int DrawText(TRect& rect, std::string_view text, unsigned flags);
    // One line at (x, y), every character literal, turned by the font's escapement.
    void TextOut(int x, int y, std::string_view text);
    // Measurements of one line in the font, along its own baseline.
    TSize TextExtent(std::string_view text);
    int TextWidth(std::string_view text);
    int TextHeight(std::string_view text);
    // The closed polygon through the points, filled with the brush and outlined with the pen.
    void Polygon(const std::vector<TPoint>& points);
    // The picture's graphic scaled into the rectangle, blended by its transparency.
    void StretchDraw(const TRect& rect, const TPicture& picture);

    // Binds the canvas to a surface, or unbinds it with nullptr. The caller keeps the surface alive
    // while it is bound.
    void SetSurface(quolmes::Surface* surface);
    quolmes::Surface* GetSurface() const { return surface_; }
    bool HandleAllocated() const { return surface_ != nullptr; }

private:
    quolmes::Surface& Device() const;

    TPen pen_;
    TBrush brush_;
    TFont font_;
    TCopyMode copyMode_ = cmSrcCopy;
    quolmes::Surface* surface_ = nullptr;
    // The surface once more when it is a batching surface, whose fills and ellipses are then
    // called directly: a gradient sends it one per band.
    quolmes::BatchingSurface* batching_ = nullptr;
};
