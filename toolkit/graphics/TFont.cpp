#include "quolmes/toolkit/graphics/TFont.h"

#include "quolmes/toolkit/base/ByteArray_p.h"
#include "quolmes/toolkit/base/MulDiv.h"
#include "quolmes/toolkit/graphics/ScreenResolution.h"

#include <algorithm>
#include <limits>

using namespace quolmes;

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
    , pixelsPerInch_(ScreenPixelsPerInch())
    , handle_(HFONT{0})
{
    DescribeAttributes();
}

TFont::~TFont()
{
    ReleaseHandle();
}

void TFont::SetName(std::string_view name)
{
    if (name == name_)
        return;
    name_ = name;
    DescribeAttributes();
    Changed();
}

void TFont::SetHeight(int height)
{
    const std::int16_t value = ToInt16(height);
    if (value == height_)
        return;
    height_ = value;
    DescribeAttributes();
    Changed();
}

int TFont::Size() const
{
    return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int size)
{
    SetHeight(-MulDiv(ToInt16(size), pixelsPerInch_, 72));
}

void TFont::SetPixelsPerInch(int pixelsPerInch)
{
    // A resolution of none would turn every size into a division by zero.
    if (pixelsPerInch > 0)
        pixelsPerInch_ = pixelsPerInch;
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
    DescribeAttributes();
    Changed();
}

void TFont::Assign(const TFont& source)
{
    if (&source == this)
        return;
    const bool differs = source.name_ != name_ || source.height_ != height_ || source.color_ != color_ ||
        source.style_ != style_ || source.description_ != description_;
    if (!differs)
        return;
    name_ = source.name_;
    height_ = source.height_;
    color_ = source.color_;
    style_ = source.style_;
    // The copy gets a font object of its own when it is first asked for one.
    if (source.description_ != description_)
        ReleaseHandle();
    description_ = source.description_;
    Changed();
}

HFONT TFont::Handle()
{
    if (handle_ == HFONT{0})
        handle_ = CreateFontIndirect(description_);
    return handle_;
}

void TFont::SetHandle(HFONT handle)
{
    if (handle == handle_)
        return;
    ReleaseHandle();
    TLogFont description;
    if (GetObject(handle, description) == 0) {
        DescribeAttributes();
        Changed();
        return;
    }
    handle_ = handle;
    description_ = description;
    name_ = FaceName(description);
    height_ = description.lfHeight;
    TFontStyles style;
    style.setFlag(fsBold, description.lfWeight >= FW_BOLD);
    style.setFlag(fsItalic, description.lfItalic != 0);
    style.setFlag(fsUnderline, description.lfUnderline != 0);
    style.setFlag(fsStrikeOut, description.lfStrikeOut != 0);
    style_ = style;
    Changed();
}

void TFont::ReleaseHandle()
{
    if (handle_ != HFONT{0})
        DeleteObject(handle_);
    handle_ = HFONT{0};
}

void TFont::DescribeAttributes()
{
    // A font object made from the old attributes no longer matches them.
    ReleaseHandle();
    TLogFont description;
    description.lfHeight = height_;
    description.lfWeight = style_.testFlag(fsBold) ? FW_BOLD : FW_NORMAL;
    description.lfItalic = style_.testFlag(fsItalic) ? 1 : 0;
    description.lfUnderline = style_.testFlag(fsUnderline) ? 1 : 0;
    description.lfStrikeOut = style_.testFlag(fsStrikeOut) ? 1 : 0;
    SetFaceName(description, name_.c_str());
    description_ = description;
}

QByteArray TFont::NameBytes() const
{
    return ToByteArray(name_);
}

void TFont::SetNameBytes(const QByteArray& name)
{
    SetName(ByteView(name));
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}
