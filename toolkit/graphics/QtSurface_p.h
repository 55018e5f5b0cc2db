#pragma once

#include "quolmes/toolkit/graphics/SpanRasterizer_p.h"
#include "quolmes/toolkit/graphics/Surface.h"

#include <memory>

class QColor;
class QImage;
class QPainter;

// A surface over a QPainter, on a widget or on an image. Solid fills and filled ellipses are held
// back and rasterised together (SpanRasterizer.h) when anything else is drawn, the clip changes, a
// bitmap is read or the surface ends, so that a pixel that many of them cover is written once;
// every pixel is either a shape's colour or untouched. The device is true colour: palette
// selection changes no pixel and a palette-relative colour draws as its RGB part.
// Text is measured with the metrics of the Qt font of the text's font (QtFont.h), also on a surface
// that cannot draw, so that a null image serves to measure text.
class QtSurface : public Surface {
public:
    // Draws through a painter the caller has begun and keeps alive longer than the surface.
    explicit QtSurface(QPainter& painter);
    // Draws on an image through a painter of its own; a null image takes no drawing at all.
    explicit QtSurface(QImage& image);
    ~QtSurface() override;

    // Whether the surface can draw: false over a null image or a painter that did not begin.
    bool IsActive() const;

    // Draws the fills and ellipses held back so far. The surface does so itself before any other
    // drawing and when it ends, but errors then go unseen.
    void Flush();

    void FillRect(const TRect& rect, const TBrush& brush) override;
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

    // The colour a TColor draws in on this device.
    static QColor DeviceColor(TColor color);

private:
    void Prepare();
    bool FlushIntoImage();
    void FlushThroughPainter();

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_;
    HPALETTE selectedPalette_;
    SpanRasterizer pending_;
};
