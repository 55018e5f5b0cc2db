#include "quolmes/toolkit/graphics/TCanvas.h"

#include "quolmes/toolkit/base/Exception.h"
#include "quolmes/toolkit/graphics/BatchingSurface_p.h"
#include "quolmes/toolkit/graphics/Surface.h"
#include "quolmes/toolkit/graphics/TCanvas_p.h"
#include "quolmes/toolkit/graphics/TPicture.h"

using namespace quolmes;

namespace {

Surface& Bound(Surface* surface)
{
    if (surface == nullptr)
        throw Exception("Canvas does not allow drawing");
    return *surface;
}

} // namespace

TCanvas::TCanvas() = default;

TCanvas::~TCanvas() = default;

Surface& TCanvas::Device() const
{
    return Bound(surface_);
}

void TCanvas::SetSurface(Surface* surface)
{
    surface_ = surface;
    batching_ = dynamic_cast<BatchingSurface*>(surface);
}

void TCanvas::FillRect(const TRect& rect)
{
    if (batching_ != nullptr)
        batching_->FillRect(rect, brush_);
    else
        Device().FillRect(rect, brush_);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    const TRect box{left, top, right, bottom};
    if (batching_ != nullptr)
        batching_->Ellipse(box, pen_, brush_);
    else
        Device().Ellipse(box, pen_, brush_);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
    Device().DrawBitmap(x, y, bitmap, copyMode_);
}

HPALETTE TCanvas::SelectPalette(HPALETTE palette, bool forceBackground)
{
    return Device().SelectPalette(palette, forceBackground);
}

int TCanvas::RealizePalette()
{
    return Device().RealizePalette();
}

void TCanvas::IntersectClipRect(const TRect& rect)
{
    Device().IntersectClipRect(rect);
}

int TCanvas::DrawText(TRect& rect, std::string_view text, unsigned flags)
{
    return Device().DrawText(rect, text, flags, font_, brush_);
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    Device().TextOut(x, y, text, font_, brush_);
}

TSize TCanvas::TextExtent(std::string_view text)
{
    return Device().TextExtent(text, font_);
}

int TCanvas::TextWidth(std::string_view text)
{
    return TextExtent(text).cx;
}

int TCanvas::TextHeight(std::string_view text)
{
    return TextExtent(text).cy;
}

void TCanvas::Polygon(const std::vector<TPoint>& points)
{
    Device().Polygon(points, pen_, brush_);
}

void TCanvas::StretchDraw(const TRect& rect, const TPicture& picture)
{
    Device().DrawImage(rect, picture.Image());
}

void quolmes::StretchDrawImage(TCanvas& canvas, const TRect& rect, const QImage& image)
{
    Bound(canvas.GetSurface()).DrawImage(rect, image);
}
