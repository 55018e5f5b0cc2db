#include "quolmes/toolkit/graphics/QtFont_p.h"

#include "quolmes/toolkit/graphics/TFont.h"
#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace quolmes {

namespace {

// The pixel height of the characters when a description asks for the default size.
constexpr int DefaultPixelSize = 13;

bool IsSystemFace(const QString& face)
{
    return face.compare(u"System", Qt::CaseInsensitive) == 0;
}

} // namespace

QString SubstituteFace(const QString& face)
{
    struct Substitution {
        const char16_t* classic;
        const char16_t* standIn;
    };
    static constexpr Substitution substitutions[] = {
        {u"MS Sans Serif", u"Liberation Sans"},
        {u"System", u"Liberation Sans"},
        {u"Arial", u"Liberation Sans"},
        {u"Times New Roman", u"Liberation Serif"},
        {u"Courier New", u"Liberation Mono"},
    };
    for (const Substitution& substitution : substitutions) {
        if (face.compare(QStringView(substitution.classic), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(substitution.standIn);
    }
    return face;
}

QFont ToQFont(const TLogFont& description)
{
    const QString face = DecodeProgramText(std::string_view(FaceName(description)));
    QFont font(SubstituteFace(face));
    int weight = description.lfWeight == FW_DONTCARE ? FW_NORMAL : description.lfWeight;
    if (IsSystemFace(face))
        weight = std::max<int>(weight, FW_BOLD);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    if (description.lfOutPrecision == OUT_TT_ONLY_PRECIS)
        font.setStyleStrategy(QFont::ForceOutline);

    const int height = description.lfHeight;
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height == 0) {
        font.setPixelSize(DefaultPixelSize);
    } else {
        // A cell height: scale the character height so that ascent and descent together fill it.
        font.setPixelSize(height);
        const int cell = QFontMetrics(font).height();
        if (cell > 0 && cell != height)
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(height) * height / cell))));
    }
    return font;
}

QFont ToQFont(const TFont& font)
{
    return ToQFont(font.LogFont());
}

} // namespace quolmes
