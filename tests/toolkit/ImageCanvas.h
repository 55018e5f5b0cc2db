#pragma once

#include "quolmes/toolkit/base/TRect.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

#include <QImage>

#include <memory>

// A white image with a canvas that draws on it through the Qt surface.
class ImageCanvas {
public:
    static constexpr QRgb White = 0xFFFFFFFF;

    ImageCanvas(int width, int height);

    // Runs the drawing and ends the painter, so that the image holds every pixel.
    template <typename Drawing>
    void Draw(Drawing drawing)
    {
        Bind();
        drawing(canvas);
        Unbind();
    }

    // The box around every pixel that is not white; empty when the image is untouched.
    TRect MarkedArea() const;

    QImage image;
    TCanvas canvas;

private:
    void Bind();
    void Unbind();

    std::unique_ptr<class QtSurface> surface_;
};
