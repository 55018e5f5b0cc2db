#include "quolmes/toolkit/graphics/Palette.h"
#include "quolmes/toolkit/graphics/Palette_p.h"

#include <algorithm>
#include <unordered_map>

using namespace quolmes;

namespace {

constexpr HPALETTE StockPalette = 0xFFFF;
// Every handle but 0 and the stock palette's.
constexpr int HandleCount = 0xFFFE;

struct PaletteObjects {
    std::unordered_map<HPALETTE, std::vector<TPaletteEntry>> live;
    HPALETTE next = 1;
    int limit = HandleCount;
};

PaletteObjects& Objects()
{
    static PaletteObjects objects;
    return objects;
}

bool IsValid(const TLogPalette& record)
{
    return record.palVersion == PaletteVersion && record.palNumEntries > 0 &&
        record.palPalEntry.size() >= record.palNumEntries;
}

} // namespace

HPALETTE CreatePalette(const TLogPalette& record)
{
    PaletteObjects& objects = Objects();
    if (!IsValid(record) || static_cast<int>(objects.live.size()) >= std::min(objects.limit, HandleCount))
        return 0;
    // Handles are handed out round the handle space, so a deleted handle is not reused at once and
    // a stale copy of it does not name a new palette.
    while (objects.next == 0 || objects.next == StockPalette || objects.live.contains(objects.next))
        ++objects.next;
    const HPALETTE handle = objects.next++;
    objects.live.emplace(handle,
        std::vector<TPaletteEntry>(record.palPalEntry.begin(), record.palPalEntry.begin() + record.palNumEntries));
    return handle;
}

bool DeleteObject(HPALETTE palette)
{
    return Objects().live.erase(palette) > 0;
}

std::vector<TPaletteEntry> GetPaletteEntries(HPALETTE palette)
{
    const PaletteObjects& objects = Objects();
    const auto found = objects.live.find(palette);
    return found == objects.live.end() ? std::vector<TPaletteEntry>{} : found->second;
}

HPALETTE quolmes::DefaultPalette()
{
    return StockPalette;
}

int quolmes::LivePaletteCount()
{
    return static_cast<int>(Objects().live.size());
}

int quolmes::PaletteObjectLimit()
{
    return Objects().limit;
}

void quolmes::SetPaletteObjectLimit(int limit)
{
    Objects().limit = std::clamp(limit, 0, HandleCount);
}
