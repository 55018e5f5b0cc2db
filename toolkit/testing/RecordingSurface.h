#pragma once

#include "quolmes/toolkit/graphics/LogFont.h"
#include "quolmes/toolkit/graphics/Surface.h"

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace quolmes {

// The operations a recording surface keeps, one small record per call with all its arguments.

struct FillRectOp {
    TRect rect;
    TBrush brush;
    friend bool operator==(const FillRectOp&, const FillRectOp&) = default;
};

struct EllipseOp {
    TRect box;
    TPen pen;
    TBrush brush;
    friend bool operator==(const EllipseOp&, const EllipseOp&) = default;
};

struct SelectPaletteOp {
    HPALETTE palette = 0;
    bool forceBackground = false;
    friend bool operator==(const SelectPaletteOp&, const SelectPaletteOp&) = default;
};

struct RealizePaletteOp {
    friend bool operator==(const RealizePaletteOp&, const RealizePaletteOp&) = default;
};

struct DrawBitmapOp {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    TCopyMode copyMode = cmSrcCopy;
    friend bool operator==(const DrawBitmapOp&, const DrawBitmapOp&) = default;
};

struct IntersectClipRectOp {
    TRect rect;
    friend bool operator==(const IntersectClipRectOp&, const IntersectClipRectOp&) = default;
};

// A line of text as the recording surface laid it out: where it starts, its characters in UTF-8
// with the access-key marks removed, and the index of the first underlined character (or -1).
struct RecordedLine {
    TPoint origin;
    std::string text;
    int underlined = -1;
    friend bool operator==(const RecordedLine&, const RecordedLine&) = default;
};

// Text in a rectangle: the rectangle as given, the bytes, the flags, the font's description and
// colour, the brush, and the lines as they were laid out.
struct DrawTextOp {
    TRect rect;
    std::string text;
    unsigned flags = 0;
    TLogFont font;
    TColor fontColor = clBlack;
    TBrush brush;
    std::vector<RecordedLine> lines;
    friend bool operator==(const DrawTextOp&, const DrawTextOp&) = default;
};

struct TextOutOp {
    int x = 0;
    int y = 0;
    std::string text;
    TLogFont font;
    TColor fontColor = clBlack;
    TBrush brush;
    friend bool operator==(const TextOutOp&, const TextOutOp&) = default;
};

// A measurement of one line of text; it draws nothing but is kept to show what was measured.
struct TextExtentOp {
    std::string text;
    TLogFont font;
    friend bool operator==(const TextExtentOp&, const TextExtentOp&) = default;
};

struct PolygonOp {
    std::vector<TPoint> points;
    TPen pen;
    TBrush brush;
    friend bool operator==(const PolygonOp&, const PolygonOp&) = default;
};

// An image drawn into a rectangle, recorded by the image's own size.
struct DrawImageOp {
    TRect rect;
    int width = 0;
    int height = 0;
    friend bool operator==(const DrawImageOp&, const DrawImageOp&) = default;
};

using SurfaceOp = std::variant<FillRectOp, EllipseOp, SelectPaletteOp, RealizePaletteOp, DrawBitmapOp,
    IntersectClipRectOp, DrawTextOp, TextOutOp, TextExtentOp, PolygonOp, DrawImageOp>;

// One readable line per operation, colours in hexadecimal, for test failures and debugging.
std::string ToString(const SurfaceOp& op);
std::ostream& operator<<(std::ostream& out, const FillRectOp& op);
std::ostream& operator<<(std::ostream& out, const EllipseOp& op);
std::ostream& operator<<(std::ostream& out, const SelectPaletteOp& op);
std::ostream& operator<<(std::ostream& out, const RealizePaletteOp& op);
std::ostream& operator<<(std::ostream& out, const DrawBitmapOp& op);
std::ostream& operator<<(std::ostream& out, const IntersectClipRectOp& op);
std::ostream& operator<<(std::ostream& out, const RecordedLine& line);
std::ostream& operator<<(std::ostream& out, const DrawTextOp& op);
std::ostream& operator<<(std::ostream& out, const TextOutOp& op);
std::ostream& operator<<(std::ostream& out, const TextExtentOp& op);
std::ostream& operator<<(std::ostream& out, const PolygonOp& op);
std::ostream& operator<<(std::ostream& out, const DrawImageOp& op);

// A surface that draws nothing and logs every operation in order, so that painting code can be
// checked operation by operation. Palette selection behaves as on a device: it starts with the
// stock palette and hands back the one selected before. Text is measured with fixed metrics:
// every character is CharWidth pixels wide (also the average width that sets the tab stops) and
// every line LineHeight pixels high, whatever the font.
class RecordingSurface : public Surface {
public:
    RecordingSurface();
    ~RecordingSurface() override;

    void FillRect(const TRect& rect, const TBrush& brush) override;
    void Ellipse(const TRect& box, const TPen& pen, const TBrush& brush) override;
    HPALETTE SelectPalette(HPALETTE palette, bool forceBackground) override;
    int RealizePalette() override;
    void DrawBitmap(int x, int y, const TBitmap& bitmap, TCopyMode copyMode) override;
    void IntersectClipRect(const TRect& rect) override;
    int DrawText(TRect& rect, std::string_view text, unsigned flags, const TFont& font, const TBrush& brush) override;
    void TextOut(int x, int y, std::string_view text, const TFont& font, const TBrush& brush) override;
    TSize TextExtent(std::string_view text, const TFont& font) override;
    void Polygon(const std::vector<TPoint>& points, const TPen& pen, const TBrush& brush) override;
    void DrawImage(const TRect& rect, const QImage& image) override;

    static constexpr int DefaultCharWidth = 10;
    static constexpr int DefaultLineHeight = 20;

    int CharWidth() const { return charWidth_; }
    int LineHeight() const { return lineHeight_; }
    void SetTextMetrics(int charWidth, int lineHeight);

    const std::vector<SurfaceOp>& Operations() const { return operations_; }

    // The operations of one kind, in order.
    template <typename Op>
    std::vector<Op> OperationsOf() const
    {
        std::vector<Op> found;
        for (const SurfaceOp& op : operations_) {
            if (const Op* match = std::get_if<Op>(&op))
                found.push_back(*match);
        }
        return found;
    }

    HPALETTE SelectedPalette() const { return selectedPalette_; }

    void Clear();

private:
    std::vector<SurfaceOp> operations_;
    HPALETTE selectedPalette_;
    int charWidth_ = DefaultCharWidth;
    int lineHeight_ = DefaultLineHeight;
};

} // namespace quolmes
