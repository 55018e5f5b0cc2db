#include "FountainFixtures.h"

#include "quolmes/toolkit/graphics/Palette_p.h"

using namespace quolmes;

CountingFountain::CountingFountain(QObject* owner)
    : TFountainFill(owner)
{
}

void CountingFountain::Repaint()
{
    ++repaints;
    paletteAtRepaint.push_back(PaletteHandle());
    if (paintOnRepaint != nullptr)
        PaintTo(*paintOnRepaint);
}

ScopedPaletteLimit::ScopedPaletteLimit(int limit)
    : ScopedSetting(SetPaletteObjectLimit, limit, PaletteObjectLimit())
{
}

ScopedImageAllocator::ScopedImageAllocator(BitmapImageAllocator allocator)
    : ScopedSetting(SetBitmapImageAllocator, std::move(allocator), {})
{
}

std::vector<TColor> BandColours(const RecordingSurface& surface)
{
    std::vector<TColor> colours;
    for (const SurfaceOp& op : surface.Operations()) {
        if (const auto* fill = std::get_if<FillRectOp>(&op))
            colours.push_back(fill->brush.Color);
        else if (const auto* ellipse = std::get_if<EllipseOp>(&op))
            colours.push_back(ellipse->brush.Color);
    }
    return colours;
}

std::size_t BandCount(const RecordingSurface& surface)
{
    return BandColours(surface).size();
}
