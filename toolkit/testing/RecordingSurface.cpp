#include "quolmes/toolkit/testing/RecordingSurface.h"

#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/graphics/TFont.h"
#include "quolmes/toolkit/text/ProgramText_p.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <QImage>

#include <cstdio>
#include <sstream>

namespace quolmes {

namespace {

std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string Colour(TColor colour)
{
    // System colours read better as their negative value than as a large hexadecimal number.
    return colour < 0 ? std::to_string(colour) : Hex(static_cast<std::uint32_t>(colour));
}

const char* PenStyleName(TPenStyle style)
{
    static const char* const names[] = {
        "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};
    return style <= psInsideFrame ? names[style] : "psUnknown";
}

const char* BrushStyleName(TBrushStyle style)
{
    return style == bsSolid ? "bsSolid" : style == bsClear ? "bsClear" : "bsUnknown";
}

std::string BrushText(const TBrush& brush)
{
    return std::string("brush ") + Colour(brush.Color) + " " + BrushStyleName(brush.Style);
}

std::string FontText(const TLogFont& font, TColor colour)
{
    std::ostringstream out;
    out << "font \"" << FaceName(font) << "\" height " << font.lfHeight << " weight " << font.lfWeight << " escapement "
        << font.lfEscapement << " precision " << int{font.lfOutPrecision} << " colour " << Colour(colour);
    return out.str();
}

// Every character the same width, every line the same height.
class FixedMeasurer : public TextMeasurer {
public:
    FixedMeasurer(int charWidth, int lineHeight)
        : charWidth_(charWidth)
        , lineHeight_(lineHeight)
    {
    }

    int Width(const QString& text) const override { return Characters(text) * charWidth_; }
    int LineHeight() const override { return lineHeight_; }
    int AverageCharWidth() const override { return charWidth_; }

    // A character beyond the basic plane counts once, though it takes two UTF-16 units.
    static int Characters(const QString& text)
    {
        int count = 0;
        for (const QChar c : text)
            count += c.isLowSurrogate() ? 0 : 1;
        return count;
    }

private:
    int charWidth_;
    int lineHeight_;
};

std::string Bytes(std::string_view text)
{
    return std::string(text);
}

} // namespace

std::string ToString(const SurfaceOp& op)
{
    std::ostringstream out;
    std::visit([&out](const auto& alternative) { out << alternative; }, op);
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const FillRectOp& op)
{
    return out << "FillRect " << op.rect << " " << BrushText(op.brush);
}

std::ostream& operator<<(std::ostream& out, const EllipseOp& op)
{
    return out << "Ellipse " << op.box << " pen " << Colour(op.pen.Color) << " " << PenStyleName(op.pen.Style)
               << " width " << op.pen.Width << " " << BrushText(op.brush);
}

std::ostream& operator<<(std::ostream& out, const SelectPaletteOp& op)
{
    return out << "SelectPalette " << op.palette << (op.forceBackground ? " background" : " foreground");
}

std::ostream& operator<<(std::ostream& out, const RealizePaletteOp&)
{
    return out << "RealizePalette";
}

std::ostream& operator<<(std::ostream& out, const DrawBitmapOp& op)
{
    return out << "DrawBitmap at (" << op.x << ", " << op.y << ") size " << op.width << " x " << op.height << " mode "
               << Hex(op.copyMode);
}

std::ostream& operator<<(std::ostream& out, const IntersectClipRectOp& op)
{
    return out << "IntersectClipRect " << op.rect;
}

std::ostream& operator<<(std::ostream& out, const RecordedLine& line)
{
    out << line.origin << " \"" << line.text << "\"";
    if (line.underlined >= 0)
        out << " underlined " << line.underlined;
    return out;
}

std::ostream& operator<<(std::ostream& out, const DrawTextOp& op)
{
    out << "DrawText " << op.rect << " \"" << op.text << "\" flags " << Hex(op.flags) << " "
        << FontText(op.font, op.fontColor) << " " << BrushText(op.brush) << " lines";
    for (const RecordedLine& line : op.lines)
        out << " [" << line << "]";
    return out;
}

std::ostream& operator<<(std::ostream& out, const TextOutOp& op)
{
    return out << "TextOut at (" << op.x << ", " << op.y << ") \"" << op.text << "\" "
               << FontText(op.font, op.fontColor) << " " << BrushText(op.brush);
}

std::ostream& operator<<(std::ostream& out, const TextExtentOp& op)
{
    return out << "TextExtent \"" << op.text << "\" " << FontText(op.font, clBlack);
}

std::ostream& operator<<(std::ostream& out, const PolygonOp& op)
{
    out << "Polygon";
    for (const TPoint& point : op.points)
        out << " " << point;
    return out << " pen " << Colour(op.pen.Color) << " " << PenStyleName(op.pen.Style) << " width " << op.pen.Width
               << " " << BrushText(op.brush);
}

std::ostream& operator<<(std::ostream& out, const DrawImageOp& op)
{
    return out << "DrawImage " << op.width << " x " << op.height << " into " << op.rect;
}

RecordingSurface::RecordingSurface()
    : selectedPalette_(DefaultPalette())
{
}

RecordingSurface::~RecordingSurface() = default;

void RecordingSurface::FillRect(const TRect& rect, const TBrush& brush)
{
    operations_.push_back(FillRectOp{rect, brush});
}

void RecordingSurface::Ellipse(const TRect& box, const TPen& pen, const TBrush& brush)
{
    operations_.push_back(EllipseOp{box, pen, brush});
}

HPALETTE RecordingSurface::SelectPalette(HPALETTE palette, bool forceBackground)
{
    operations_.push_back(SelectPaletteOp{palette, forceBackground});
    const HPALETTE previous = selectedPalette_;
    selectedPalette_ = palette;
    return previous;
}

int RecordingSurface::RealizePalette()
{
    operations_.emplace_back(std::in_place_type<RealizePaletteOp>);
    return 0;
}

void RecordingSurface::DrawBitmap(int x, int y, const TBitmap& bitmap, TCopyMode copyMode)
{
    operations_.push_back(DrawBitmapOp{x, y, bitmap.Width(), bitmap.Height(), copyMode});
}

void RecordingSurface::IntersectClipRect(const TRect& rect)
{
    operations_.push_back(IntersectClipRectOp{rect});
}

int RecordingSurface::DrawText(
    TRect& rect, std::string_view text, unsigned flags, const TFont& font, const TBrush& brush)
{
    DrawTextOp op{rect, Bytes(text), flags, font.LogFont(), font.Color(), brush, {}};
    const FixedMeasurer measurer(charWidth_, lineHeight_);
    const TextLayout layout = LayOutText(DecodeProgramText(text), rect.Width(), flags, measurer);
    for (const TextLine& line : layout.lines) {
        RecordedLine recorded{TPoint{rect.Left + line.x, rect.Top + line.y}, line.Text().toStdString(), -1};
        int index = 0;
        for (const TextPiece& piece : line.pieces) {
            if (piece.underlined && recorded.underlined < 0)
                recorded.underlined = index;
            index += FixedMeasurer::Characters(piece.text);
        }
        op.lines.push_back(std::move(recorded));
    }
    operations_.push_back(std::move(op));
    if ((flags & DT_CALCRECT) != 0) {
        rect.Right = rect.Left + layout.width;
        rect.Bottom = rect.Top + layout.height;
    }
    return layout.height;
}

void RecordingSurface::TextOut(int x, int y, std::string_view text, const TFont& font, const TBrush& brush)
{
    operations_.push_back(TextOutOp{x, y, Bytes(text), font.LogFont(), font.Color(), brush});
}

TSize RecordingSurface::TextExtent(std::string_view text, const TFont& font)
{
    operations_.push_back(TextExtentOp{Bytes(text), font.LogFont()});
    return TSize{FixedMeasurer::Characters(DecodeProgramText(text)) * charWidth_, lineHeight_};
}

void RecordingSurface::Polygon(const std::vector<TPoint>& points, const TPen& pen, const TBrush& brush)
{
    operations_.push_back(PolygonOp{points, pen, brush});
}

void RecordingSurface::DrawImage(const TRect& rect, const QImage& image)
{
    operations_.push_back(DrawImageOp{rect, image.width(), image.height()});
}

void RecordingSurface::SetTextMetrics(int charWidth, int lineHeight)
{
    charWidth_ = charWidth;
    lineHeight_ = lineHeight;
}

void RecordingSurface::Clear()
{
    operations_.clear();
}

} // namespace quolmes
