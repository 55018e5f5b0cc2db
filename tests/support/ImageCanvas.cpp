#include "ImageCanvas.h"

#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/kernel/TControl.h"

#include <algorithm>

using namespace quolmes;

ImageCanvas::ImageCanvas(int width, int height, QRgb background)
    : image(width, height, QImage::Format_RGB32)
    , background_(background)
{
    image.fill(background);
}

ImageCanvas::~ImageCanvas()
{
    Unbind();
}

void ImageCanvas::Paint(TControl& control)
{
    QtSurface surface(image);
    control.PaintTo(surface);
}

void ImageCanvas::Bind()
{
    surface_ = std::make_unique<QtSurface>(image);
    canvas.SetSurface(surface_.get());
}

void ImageCanvas::Unbind()
{
    canvas.SetSurface(nullptr);
    surface_.reset();
}

TRect ImageCanvas::MarkedArea() const
{
    TRect area{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background_)
                area = TRect{std::min(area.Left, x), std::min(area.Top, y), std::max(area.Right, x + 1),
                    std::max(area.Bottom, y + 1)};
        }
    }
    return area.IsEmpty() ? TRect{} : area;
}
