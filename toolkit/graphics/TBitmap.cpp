#include "quolmes/toolkit/graphics/TBitmap.h"

#include "quolmes/toolkit/base/EOutOfResources.h"
#include "quolmes/toolkit/graphics/BatchingSurface_p.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TBitmap_p.h"

#include <QColor>

#include <algorithm>
#include <string>
#include <utility>

using namespace quolmes;

namespace {

constexpr QImage::Format BitmapFormat = QImage::Format_RGB32;

// The pixels of the last image a bitmap let go of. A control that paints through a new bitmap of
// its own size at every paint takes them again, instead of new memory that the system must map
// and clear page by page; the bitmap turns them white before they are read.
QImage& SpareImage()
{
    static QImage spare;
    return spare;
}

void KeepAsSpare(QImage& image)
{
    // Pixels that another image still shares are not the bitmap's to hand on.
    if (!image.isNull() && image.isDetached() && image.format() == BitmapFormat)
        SpareImage() = std::move(image);
    image = QImage();
}

QImage DefaultImage(int width, int height)
{
    if (std::int64_t{width} * height > TBitmap::MaxPixels)
        return QImage();
    QImage& spare = SpareImage();
    if (spare.width() == width && spare.height() == height)
        return std::exchange(spare, QImage());
    // Qt answers an allocation it cannot satisfy with a null image.
    return QImage(width, height, BitmapFormat);
}

BitmapImageAllocator& Allocator()
{
    static BitmapImageAllocator allocator = DefaultImage;
    return allocator;
}

int& Live()
{
    static int count = 0;
    return count;
}

} // namespace

TBitmap::TBitmap()
{
    ++Live();
}

TBitmap::~TBitmap()
{
    CloseDevice();
    KeepAsSpare(image_);
    --Live();
}

void TBitmap::SetWidth(int width)
{
    MakeImage(width, height_);
}

void TBitmap::SetHeight(int height)
{
    MakeImage(width_, height);
}

void TBitmap::SetSize(int width, int height)
{
    MakeImage(width, height);
}

void TBitmap::MakeImage(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_)
        return;
    QImage image;
    if (width > 0 && height > 0) {
        image = Allocator()(width, height);
        if (image.isNull() || image.width() != width || image.height() != height)
            throw EOutOfResources(
                "Out of resources: no bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    }
    // The painter must end before the image it paints on goes away.
    CloseDevice();
    KeepAsSpare(image_);
    image_ = std::move(image);
    // The image turns white when it is first read or drawn on: drawn on, the white is a fill held
    // back with the drawing, and a gradient that covers the bitmap leaves none of it to paint.
    blank_ = !image_.isNull();
    width_ = width;
    height_ = height;
}

void TBitmap::CloseDevice()
{
    // The image goes away with the device, so what it still holds back need not be drawn.
    if (surface_)
        surface_->Discard();
    heldFromBlank_ = false;
    canvas_.SetSurface(nullptr);
    surface_.reset();
    device_.reset();
}

TCanvas& TBitmap::Canvas()
{
    if (!surface_) {
        auto device = std::make_unique<QtSurface>(image_);
        if (!image_.isNull() && !device->IsActive())
            throw EOutOfResources("Out of resources: no device for the bitmap");
        device_ = std::move(device);
        surface_ = std::make_unique<BatchingSurface>(*device_);
        canvas_.SetSurface(surface_.get());
        if (blank_) {
            surface_->FillRect(TRect{0, 0, width_, height_}, TBrush{clWhite, bsSolid});
            blank_ = false;
            heldFromBlank_ = true;
        }
    }
    return canvas_;
}

const QImage& TBitmap::Image() const
{
    if (blank_) {
        image_.fill(Qt::white);
        blank_ = false;
    }
    if (surface_)
        surface_->Flush();
    return image_;
}

const BatchingSurface* TBitmap::HeldDrawing() const
{
    if (!heldFromBlank_ || !surface_ || !surface_->HoldsEverything() || !surface_->Holding())
        return nullptr;
    return surface_.get();
}

std::optional<TColor> TBitmap::Pixel(int x, int y) const
{
    const QImage& image = Image();
    if (!image.valid(x, y))
        return std::nullopt;
    const QRgb pixel = image.pixel(x, y);
    return static_cast<TColor>(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16);
}

void quolmes::SetBitmapImageAllocator(BitmapImageAllocator allocator)
{
    Allocator() = allocator ? std::move(allocator) : BitmapImageAllocator(DefaultImage);
}

int TBitmap::LiveCount()
{
    return Live();
}
