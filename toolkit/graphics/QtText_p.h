#pragma once

#include "quolmes/toolkit/base/TSize.h"
#include "quolmes/toolkit/graphics/LogFont.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <QFont>
#include <QFontMetrics>

#include <memory>
#include <string_view>

namespace quolmes {

// A logical font made into a Qt font once, with its underlined twin for access keys and its
// metrics.
struct QtTextFont {
    explicit QtTextFont(const TLogFont& description);

    QFont font;
    QFont underlined;
    QFontMetrics metrics;
};

// Measures text in a Qt text font.
class QtTextMeasurer final : public TextMeasurer {
public:
    explicit QtTextMeasurer(const QtTextFont& font)
        : metrics_(font.metrics)
    {
    }

    int Width(const QString& text) const override { return metrics_.horizontalAdvance(text); }
    int LineHeight() const override { return metrics_.height(); }
    int AverageCharWidth() const override { return metrics_.averageCharWidth(); }

private:
    const QFontMetrics& metrics_;
};

// The Qt surface's text in a font is the same every time it is drawn, so the last fonts, layouts
// and measurements used on the application's thread are kept and handed out again: a window paints
// the same captions over and over. The results depend only on the arguments, so whatever is kept
// is never stale. On any other thread, and without an application, each is made afresh.

// The Qt font of a logical description.
std::shared_ptr<const QtTextFont> CachedTextFont(const TLogFont& description);

// The program's text laid out by LayOutText in the font; the flags DT_CALCRECT and DT_NOCLIP play
// no part.
std::shared_ptr<const TextLayout> CachedTextLayout(
    std::string_view text, int width, unsigned flags, const TLogFont& description);

// The width and height of one line of the program's text in the font.
TSize CachedTextExtent(std::string_view text, const TLogFont& description);

} // namespace quolmes
