#include "quolmes/toolkit/graphics/BatchingSurface_p.h"

#include "quolmes/toolkit/text/TextLayout_p.h"

namespace quolmes {

BatchingSurface::BatchingSurface(QtSurface& target)
    : target_(target)
{
}

BatchingSurface::~BatchingSurface()
{
    try {
        Flush();
    } catch (...) {
    }
}

void BatchingSurface::Flush()
{
    if (!Holding())
        return;
    holdsEverything_ = false;
    if (!stripes_.Empty())
        target_.DrawShapes(stripes_);
    else
        target_.DrawShapes(pending_);
    Discard();
}

void BatchingSurface::Discard()
{
    stripes_.Clear();
    pending_.Clear();
}

void BatchingSurface::DrawHeldOn(QtSurface& target, int dx, int dy, const TRect& within) const
{
    const auto draw = [&](const auto& held) {
        if (dx == 0 && dy == 0)
            target.DrawShapes(held, within);
        else
            target.DrawShapes(held.Moved(dx, dy), within);
    };
    if (!stripes_.Empty())
        draw(stripes_);
    else
        draw(pending_);
}

void BatchingSurface::SpillStripes()
{
    if (stripes_.Empty())
        return;
    stripes_.AddTo(pending_);
    stripes_.Clear();
}

void BatchingSurface::FlushForOther()
{
    Flush();
    holdsEverything_ = false;
}

void BatchingSurface::AddShape(const TRect& rect, std::uint32_t pixel)
{
    SpillStripes();
    pending_.AddRect(rect, pixel);
}

void BatchingSurface::Ellipse(const TRect& box, const TPen& pen, const TBrush& brush)
{
    if (!target_.IsActive() || box.IsEmpty())
        return;
    if (brush.Style == bsSolid) {
        SpillStripes();
        pending_.AddEllipse(box, QtSurface::DevicePixel(brush.Color));
    }
    if (pen.Style == psClear)
        return;
    FlushForOther();
    target_.Ellipse(box, pen, TBrush{brush.Color, bsClear});
}

HPALETTE BatchingSurface::SelectPalette(HPALETTE palette, bool forceBackground)
{
    return target_.SelectPalette(palette, forceBackground);
}

int BatchingSurface::RealizePalette()
{
    return target_.RealizePalette();
}

void BatchingSurface::DrawBitmap(int x, int y, const TBitmap& bitmap, TCopyMode copyMode)
{
    FlushForOther();
    target_.DrawBitmap(x, y, bitmap, copyMode);
}

void BatchingSurface::IntersectClipRect(const TRect& rect)
{
    FlushForOther();
    target_.IntersectClipRect(rect);
}

void BatchingSurface::SaveState()
{
    FlushForOther();
    target_.SaveState();
}

void BatchingSurface::RestoreState()
{
    FlushForOther();
    target_.RestoreState();
}

int BatchingSurface::DrawText(
    TRect& rect, std::string_view text, unsigned flags, const TFont& font, const TBrush& brush)
{
    if ((flags & DT_CALCRECT) == 0)
        FlushForOther();
    return target_.DrawText(rect, text, flags, font, brush);
}

void BatchingSurface::TextOut(int x, int y, std::string_view text, const TFont& font, const TBrush& brush)
{
    FlushForOther();
    target_.TextOut(x, y, text, font, brush);
}

TSize BatchingSurface::TextExtent(std::string_view text, const TFont& font)
{
    return target_.TextExtent(text, font);
}

void BatchingSurface::Polygon(const std::vector<TPoint>& points, const TPen& pen, const TBrush& brush)
{
    FlushForOther();
    target_.Polygon(points, pen, brush);
}

void BatchingSurface::DrawImage(const TRect& rect, const QImage& image)
{
    FlushForOther();
    target_.DrawImage(rect, image);
}

} // namespace quolmes
