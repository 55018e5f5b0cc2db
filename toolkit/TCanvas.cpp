#include "TCanvas.h"

#include "Exception.h"
#include "Surface.h"

TCanvas::TCanvas() = default;

TCanvas::~TCanvas() = default;

Surface& TCanvas::Device() const
{
    if (surface_ == nullptr)
        throw Exception("Canvas does not allow drawing");
    return *surface_;
}

void TCanvas::FillRect(const TRect& rect)
{
    Device().FillRect(rect, brush_);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Device().Ellipse(TRect{left, top, right, bottom}, pen_, brush_);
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
