#include "quolmes/toolkit/graphics/QtText_p.h"

#include "quolmes/toolkit/graphics/QtFont_p.h"
#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace quolmes {

namespace {

QFont UnderlinedCopy(QFont font)
{
    font.setUnderline(true);
    return font;
}

// The values last asked for, the most recent first; the oldest goes when a new one does not fit.
template <typename Key, typename Value, std::size_t Capacity>
class RecentValues {
public:
    template <typename Make>
    Value Get(const Key& key, Make&& make)
    {
        const auto found =
            std::find_if(entries_.begin(), entries_.end(), [&key](const auto& entry) { return entry.first == key; });
        if (found != entries_.end()) {
            std::rotate(entries_.begin(), found, found + 1);
            return entries_.front().second;
        }
        if (entries_.size() == Capacity)
            entries_.pop_back();
        entries_.emplace(entries_.begin(), key, std::forward<Make>(make)());
        return entries_.front().second;
    }

    void Clear() { entries_.clear(); }

private:
    std::vector<std::pair<Key, Value>> entries_;
};

struct LayoutKey {
    std::string text;
    int width;
    unsigned flags;
    TLogFont font;
    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
};

struct ExtentKey {
    std::string text;
    TLogFont font;
    friend bool operator==(const ExtentKey&, const ExtentKey&) = default;
};

// Enough for every font and caption of a window and its dialogs.
struct TextCache {
    RecentValues<TLogFont, std::shared_ptr<const QtTextFont>, 16> fonts;
    RecentValues<LayoutKey, std::shared_ptr<const TextLayout>, 32> layouts;
    RecentValues<ExtentKey, TSize, 32> extents;

    void Clear()
    {
        layouts.Clear();
        extents.Clear();
        fonts.Clear();
    }
};

// The cache of the application's thread. Qt fonts must go before the application object does, so
// the cache is emptied when it ends and serves again for the next one.
TextCache* ApplicationCache()
{
    static TextCache cache;
    static QPointer<QCoreApplication> servedApplication;
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread())
        return nullptr;
    if (servedApplication != application) {
        cache.Clear();
        servedApplication = application;
        qAddPostRoutine([] { cache.Clear(); });
    }
    return &cache;
}

std::shared_ptr<const QtTextFont> MakeTextFont(const TLogFont& description)
{
    return std::make_shared<const QtTextFont>(description);
}

} // namespace

QtTextFont::QtTextFont(const TLogFont& description)
    : font(ToQFont(description))
    , underlined(UnderlinedCopy(font))
    , metrics(font)
{
}

std::shared_ptr<const QtTextFont> CachedTextFont(const TLogFont& description)
{
    TextCache* cache = ApplicationCache();
    if (cache == nullptr)
        return MakeTextFont(description);
    return cache->fonts.Get(description, [&description] { return MakeTextFont(description); });
}

std::shared_ptr<const TextLayout> CachedTextLayout(
    std::string_view text, int width, unsigned flags, const TLogFont& description)
{
    flags &= ~(DT_CALCRECT | DT_NOCLIP);
    const auto make = [&] {
        const std::shared_ptr<const QtTextFont> font = CachedTextFont(description);
        return std::make_shared<const TextLayout>(
            LayOutText(DecodeProgramText(text), width, flags, QtTextMeasurer(*font)));
    };
    TextCache* cache = ApplicationCache();
    if (cache == nullptr)
        return make();
    return cache->layouts.Get(LayoutKey{std::string(text), width, flags, description}, make);
}

TSize CachedTextExtent(std::string_view text, const TLogFont& description)
{
    const auto make = [&] {
        const std::shared_ptr<const QtTextFont> font = CachedTextFont(description);
        const QtTextMeasurer measurer(*font);
        return TSize{measurer.Width(DecodeProgramText(text)), measurer.LineHeight()};
    };
    TextCache* cache = ApplicationCache();
    if (cache == nullptr)
        return make();
    return cache->extents.Get(ExtentKey{std::string(text), description}, make);
}

} // namespace quolmes
