#pragma once

#include "quolmes/toolkit/graphics/SpanRasterizer_p.h"
#include "quolmes/toolkit/graphics/Stripes_p.h"
#include "quolmes/toolkit/graphics/Surface.h"

#include <cstdint>
#include <memory>
#include <optional>

class QColor;
class QImage;
class QPainter;

namespace quolmes {

// A surface over a QPainter, on a widget or on an image. Solid fills and filled ellipses are
// rasterised by the span rasteriser (SpanRasterizer_p.h), which decides their pixels exactly, and
// written as they come; a batching surface (BatchingSurface_p.h) over this one gathers many of
// them into one pass. Every pixel is either a shape's colour or untouched. The device is true
// colour: palette selection changes no pixel and a palette-relative colour draws as its RGB part.
// Text is measured with the metrics of the Qt font of the text's font (QtFont_p.h), also on a surface
// that cannot draw, so that a null image serves to measure text.
class QtSurface : public Surface {
public:
    // Draws through a painter the caller has begun and keeps alive longer than the surface.
    explicit QtSurface(QPainter& painter);
    // Draws on an image through a painter of its own, begun when the first drawing reaches the
    // image, so that a bitmap whose drawing is all held back and drawn elsewhere never opens one;
    // a null image takes no drawing at all.
    explicit QtSurface(QImage& image);
    ~QtSurface() override;

    // Whether the surface can draw: false over a null image, an image a painter cannot begin on
    // or a painter that did not begin.
    bool IsActive() const;

    // Writes the shapes gathered, each pixel in the colour of the last shape that covers it, only
    // inside within when it is given.
    void DrawShapes(const SpanRasterizer& shapes, const std::optional<TRect>& within = std::nullopt);
    void DrawShapes(const Stripes& stripes, const std::optional<TRect>& within = std::nullopt);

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

    // The colour a TColor draws in on this device, as a QColor and as the pixel the span
    // rasteriser writes.
    static QColor DeviceColor(TColor color);
    // The opaque 32-bit pixel, 0xAARRGGBB. Inline, as a gradient asks for one per band; only a
    // system colour needs looking up.
    static std::uint32_t DevicePixel(TColor color)
    {
        const std::uint32_t rgb = color < 0 ? ColorToRGB(color) : static_cast<std::uint32_t>(color);
        return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
    }

private:
    void Prepare();
    // Begins the painter on the image if it has not begun; whether the painter is active.
    bool Ready();
    // Shapes is a span rasteriser or stripes: whatever has Empty, Bounds and Rasterize.
    template <typename Shapes>
    void DrawHeld(const Shapes& shapes, const std::optional<TRect>& within);
    template <typename Shapes>
    bool DrawIntoImage(const Shapes& shapes, const TRect& within);
    template <typename Shapes>
    void DrawThroughPainter(const Shapes& shapes, const TRect& within);

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_;
    // The image the painter is to begin on, while it has not.
    QImage* image_ = nullptr;
    HPALETTE selectedPalette_;
};

} // namespace quolmes
