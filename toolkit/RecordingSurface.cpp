#include "RecordingSurface.h"

#include "TBitmap.h"

#include <cstdio>
#include <sstream>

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
    static const char* const names[] = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
        "psInsideFrame"};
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

} // namespace

std::string ToString(const SurfaceOp& op)
{
    std::ostringstream out;
    std::visit([&out](const auto& alternative) { out << alternative; }, op);
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const FillRectOp& op)
{
    return out << "FillRect " << op.Rect << " " << BrushText(op.Brush);
}

std::ostream& operator<<(std::ostream& out, const EllipseOp& op)
{
    return out << "Ellipse " << op.Box << " pen " << Colour(op.Pen.Color) << " " << PenStyleName(op.Pen.Style)
               << " width " << op.Pen.Width << " " << BrushText(op.Brush);
}

std::ostream& operator<<(std::ostream& out, const SelectPaletteOp& op)
{
    return out << "SelectPalette " << op.Palette << (op.ForceBackground ? " background" : " foreground");
}

std::ostream& operator<<(std::ostream& out, const RealizePaletteOp&)
{
    return out << "RealizePalette";
}

std::ostream& operator<<(std::ostream& out, const DrawBitmapOp& op)
{
    return out << "DrawBitmap at (" << op.X << ", " << op.Y << ") size " << op.Width << " x " << op.Height
               << " mode " << Hex(op.CopyMode);
}

std::ostream& operator<<(std::ostream& out, const IntersectClipRectOp& op)
{
    return out << "IntersectClipRect " << op.Rect;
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
    operations_.push_back(RealizePaletteOp{});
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

void RecordingSurface::Clear()
{
    operations_.clear();
}
