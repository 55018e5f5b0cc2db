#pragma once

#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/SpanRasterizer_p.h"
#include "quolmes/toolkit/graphics/Stripes_p.h"
#include "quolmes/toolkit/graphics/Surface.h"

namespace quolmes {

// A surface that holds back the solid fills and filled ellipses drawn on it and hands them to the
// Qt surface beneath in one pass, so that a pixel that many of them cover, as the bands of a
// gradient do, is written once; the pixels are those the shapes would give one by one. Fills that
// make stripes are held as stripes (Stripes_p.h) until a shape that does not fit them arrives.
//
// What is held back is drawn, and these are the only times it is:
// - before any other drawing, so that the order of everything drawn stays as it was drawn;
// - before the clip changes or the state is saved or restored, since the shapes belong to the
//   clip they were made under;
// - when Flush is called: a bitmap calls it before its pixels are read, a paint before it ends;
// - when the surface ends, where an error can only be swallowed, as nothing may leave a
//   destructor. A paint that wants its errors seen calls Flush before that.
// Measuring text and selecting a palette change no pixel and draw nothing held back.
class BatchingSurface final : public Surface {
public:
    // Draws on target, which must outlive this surface.
    explicit BatchingSurface(QtSurface& target);
    ~BatchingSurface() override;
    BatchingSurface(const BatchingSurface&) = delete;
    BatchingSurface& operator=(const BatchingSurface&) = delete;

    // Draws what is held back now.
    void Flush();
    // Whether anything is held back.
    bool Holding() const { return !stripes_.Empty() || !pending_.Empty(); }
    // Whether everything drawn since the surface began is held back, under the clip and state it
    // began with, so that the shapes held are the whole drawing.
    bool HoldsEverything() const { return holdsEverything_; }
    // Draws what is held back on target, moved by (dx, dy) and only inside within, and keeps it
    // held.
    void DrawHeldOn(QtSurface& target, int dx, int dy, const TRect& within) const;
    // Forgets what is held back, for a drawing that is going away unseen.
    void Discard();

    // Inline, as a gradient's canvas calls it once per band.
    void FillRect(const TRect& rect, const TBrush& brush) override
    {
        if (brush.Style == bsClear || rect.IsEmpty() || !target_.IsActive())
            return;
        const std::uint32_t pixel = QtSurface::DevicePixel(brush.Color);
        if (pending_.Empty() && stripes_.Add(rect, pixel))
            return;
        AddShape(rect, pixel);
    }
    void Ellipse(const TRect& box, const TPen& pen, const TBrush& brush) override;
    HPALETTE SelectPalette(HPALETTE palette, bool forceBackground) override;
    int RealizePalette() override;
    void DrawBitmap(int x, int y, const TBitmap& bitmap, TCopyMode copyMode) override;
    void IntersectClipRect(const TRect& rect) override;
    void SaveState() override;
    void RestoreState() override;
    int DrawText(TRect& rect, std::string_view text, unsigned flags, const TFont& font, const TBrush& brush) override;
    void TextOut(int x, int y, std::string_view text, const TFont& font, const TBrush& brush) override;
    TSize TextExtent(std::string_view text, const TFont& font) override;
    void Polygon(const std::vector<TPoint>& points, const TPen& pen, const TBrush& brush) override;
    void DrawImage(const TRect& rect, const QImage& image) override;

private:
    // Draws what is held back before something else reaches the target.
    void FlushForOther();
    // Hands the stripes held to the general shapes, for a shape that is not a stripe.
    void SpillStripes();
    // Holds a fill that does not make stripes with those held.
    void AddShape(const TRect& rect, std::uint32_t pixel);

    QtSurface& target_;
    // What is held back is either stripes or general shapes, never both.
    Stripes stripes_;
    SpanRasterizer pending_;
    bool holdsEverything_ = true;
};

} // namespace quolmes
