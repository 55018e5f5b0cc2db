#include "TFont.h"

#include "MulDiv.h"

#include <algorithm>
#include <limits>

namespace {

std::int16_t ToInt16(int value)
{
    constexpr int lowest = std::numeric_limits<std::int16_t>::min();
    constexpr int highest = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(value, lowest, highest));
}

} // namespace

// The toolkit's default font: the system face at 10 points in the window-text colour.
TFont::TFont(QObject* parent)
    : QObject(parent)
    , name_("System")
    , height_(-13)
    , color_(clWindowText)
{
}

TFont::~TFont() = default;

void TFont::SetName(std::string_view name)
{
    if (name == name_)
        return;
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    const std::int16_t value = ToInt16(height);
    if (value == height_)
        return;
    height_ = value;
    Changed();
}

int TFont::Size() const
{
    return -MulDiv(height_, 72, PixelsPerInch);
}

void TFont::SetSize(int size)
{
    SetHeight(-MulDiv(ToInt16(size), PixelsPerInch, 72));
}

void TFont::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::Assign(const TFont& source)
{
    if (&source == this)
        return;
    const bool differs = source.name_ != name_ || source.height_ != height_ || source.color_ != color_
        || source.style_ != style_;
    if (!differs)
        return;
    name_ = source.name_;
    height_ = source.height_;
    color_ = source.color_;
    style_ = source.style_;
    Changed();
}

QByteArray TFont::NameBytes() const
{
    return QByteArray::fromStdString(name_);
}

void TFont::SetNameBytes(const QByteArray& name)
{
    SetName(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}
