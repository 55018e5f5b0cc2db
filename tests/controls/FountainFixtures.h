#pragma once

#include "support/ScopedSetting.h"
#include "quolmes/controls/FountainFill.h"
#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/graphics/TBitmap_p.h"
#include "quolmes/toolkit/testing/RecordingSurface.h"

#include <vector>

// A gradient control that counts its repaint requests and notes the palette handle each one saw.
// With a surface set, a request paints there at once, as the toolkit paints an opaque control.
class CountingFountain : public TFountainFill {
public:
    explicit CountingFountain(QObject* owner = nullptr);

    void Repaint() override;

    TCanvas& ControlCanvas() { return Canvas(); }

    int repaints = 0;
    std::vector<HPALETTE> paletteAtRepaint;
    quolmes::Surface* paintOnRepaint = nullptr;
};

// Lowers the number of palette objects that may live for the length of a test.
class ScopedPaletteLimit : public ScopedSetting<int> {
public:
    explicit ScopedPaletteLimit(int limit);
};

// Replaces the bitmap image allocator for the length of a test; Qt's own comes back after it.
class ScopedImageAllocator : public ScopedSetting<quolmes::BitmapImageAllocator> {
public:
    explicit ScopedImageAllocator(quolmes::BitmapImageAllocator allocator);
};

// The brush colours of the fills and ellipses on a surface, in order.
std::vector<TColor> BandColours(const quolmes::RecordingSurface& surface);

// The number of fills and ellipses on a surface.
std::size_t BandCount(const quolmes::RecordingSurface& surface);
