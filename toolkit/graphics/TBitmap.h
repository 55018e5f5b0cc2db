#pragma once

#include "quolmes/toolkit/graphics/TCanvas.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>

namespace quolmes {
class BatchingSurface;
class QtSurface;
} // namespace quolmes

// An off-screen image of Width x Height pixels with a canvas of its own, drawn 1:1 onto other
// canvases. A new image is white. An empty bitmap (a side of 0) holds no image and takes drawing
// without effect.
class TBitmap {
public:
    // The most pixels the default allocator hands out in one image (256 MB): a larger bitmap
    // counts as beyond the device's resources rather than being allowed to exhaust memory.
    static constexpr std::int64_t MaxPixels = std::int64_t{1} << 26;

    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return image_.isNull(); }

    // Each makes a new image of the new size (negative sides count as 0) and raises
    // EOutOfResources when it cannot be made; the bitmap then keeps its former image and size.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    // The canvas that draws on the image; raises EOutOfResources when no device can be opened for
    // it.
    TCanvas& Canvas();

    // The image with everything drawn on the canvas so far.
    const QImage& Image() const;

    // The surface holding back the shapes drawn on the canvas, when they are the image's whole
    // content and cover all of it; otherwise nothing. Drawing them is drawing the image.
    const quolmes::BatchingSurface* HeldDrawing() const;

    // The colour of the pixel at (x, y) as an RGB value; nothing outside the image.
    std::optional<TColor> Pixel(int x, int y) const;

    // The number of bitmaps alive, so that a test sees one that was not released.
    static int LiveCount();

private:
    void MakeImage(int width, int height);
    void CloseDevice();

    int width_ = 0;
    int height_ = 0;
    mutable QImage image_;
    mutable bool blank_ = false;
    // Whether the canvas began by holding back the white of a new image.
    bool heldFromBlank_ = false;
    TCanvas canvas_;
    // The canvas draws through the batching surface, which hands the Qt surface its fills at once.
    std::unique_ptr<quolmes::QtSurface> device_;
    std::unique_ptr<quolmes::BatchingSurface> surface_;
};
