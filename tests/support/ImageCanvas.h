#pragma once

#include "quolmes/toolkit/base/TRect.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

#include <QImage>

#include <memory>

namespace quolmes {
class QtSurface;
} // namespace quolmes
class TControl;

// An image in one background colour (white unless given) with a canvas that draws on it through
// the Qt surface, for tests and benchmarks that look at or time real pixels.
class ImageCanvas {
public:
    static constexpr QRgb White = 0xFFFFFFFF;

    ImageCanvas(int width, int height, QRgb background = White);
    ~ImageCanvas();
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    // Runs the drawing and ends the painter, so that the image holds every pixel.
    template <typename Drawing>
    void Draw(Drawing drawing)
    {
        Bind();
        drawing(canvas);
        Unbind();
    }

    // Paints the control with its corner at the image's corner, as the paint cycle does.
    void Paint(TControl& control);

    // The box around every pixel that is not in the background colour; empty when the image is
    // untouched.
    TRect MarkedArea() const;

    QImage image;
    TCanvas canvas;

private:
    void Bind();
    void Unbind();

    QRgb background_;
    std::unique_ptr<quolmes::QtSurface> surface_;
};
