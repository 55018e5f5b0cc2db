#include "quolmes/toolkit/graphics/LogFont.h"
#include "quolmes/toolkit/graphics/LogFont_p.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// Every handle but 0.
constexpr int HandleCount = 0xFFFF;

struct FontObjects {
    std::unordered_map<std::uint16_t, TLogFont> live;
    std::uint16_t next = 1;
    int limit = HandleCount;
};

FontObjects& Objects()
{
    static FontObjects objects;
    return objects;
}

} // namespace

const char* quolmes::FaceName(const TLogFont& font)
{
    // The last byte is never part of the name, so a record filled by hand still ends.
    return font.lfFaceName.back() == '\0' ? font.lfFaceName.data() : "";
}

void quolmes::SetFaceName(TLogFont& font, const char* name)
{
    font.lfFaceName.fill('\0');
    const std::size_t length = std::min(std::strlen(name), std::size_t{LF_FACESIZE - 1});
    std::copy_n(name, length, font.lfFaceName.begin());
}

HFONT CreateFontIndirect(const TLogFont& description)
{
    FontObjects& objects = Objects();
    if (static_cast<int>(objects.live.size()) >= std::min(objects.limit, HandleCount))
        return HFONT{0};
    // Handles go round the handle space, so a stale copy of a deleted handle does not name a new
    // font at once.
    while (objects.next == 0 || objects.live.contains(objects.next))
        ++objects.next;
    const std::uint16_t handle = objects.next++;
    objects.live.emplace(handle, description);
    return HFONT{handle};
}

int GetObject(HFONT font, TLogFont& description)
{
    const FontObjects& objects = Objects();
    const auto found = objects.live.find(static_cast<std::uint16_t>(font));
    if (found == objects.live.end())
        return 0;
    description = found->second;
    return static_cast<int>(sizeof(TLogFont));
}

bool DeleteObject(HFONT font)
{
    return Objects().live.erase(static_cast<std::uint16_t>(font)) > 0;
}

int quolmes::LiveFontCount()
{
    return static_cast<int>(Objects().live.size());
}

int quolmes::FontObjectLimit()
{
    return Objects().limit;
}

void quolmes::SetFontObjectLimit(int limit)
{
    Objects().limit = std::clamp(limit, 0, HandleCount);
}
