#pragma once

#include "Surface.h"

#include <ostream>
#include <string>
#include <variant>
#include <vector>

// The operations a recording surface keeps, one small record per call with all its arguments.

struct FillRectOp {
    TRect Rect;
    TBrush Brush;
    friend bool operator==(const FillRectOp&, const FillRectOp&) = default;
};

struct EllipseOp {
    TRect Box;
    TPen Pen;
    TBrush Brush;
    friend bool operator==(const EllipseOp&, const EllipseOp&) = default;
};

struct SelectPaletteOp {
    HPALETTE Palette = 0;
    bool ForceBackground = false;
    friend bool operator==(const SelectPaletteOp&, const SelectPaletteOp&) = default;
};

struct RealizePaletteOp {
    friend bool operator==(const RealizePaletteOp&, const RealizePaletteOp&) = default;
};

struct DrawBitmapOp {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    TCopyMode CopyMode = cmSrcCopy;
    friend bool operator==(const DrawBitmapOp&, const DrawBitmapOp&) = default;
};

struct IntersectClipRectOp {
    TRect Rect;
    friend bool operator==(const IntersectClipRectOp&, const IntersectClipRectOp&) = default;
};

using SurfaceOp = std::variant<FillRectOp, EllipseOp, SelectPaletteOp, RealizePaletteOp, DrawBitmapOp,
    IntersectClipRectOp>;

// One readable line per operation, colours in hexadecimal, for test failures and debugging.
std::string ToString(const SurfaceOp& op);
std::ostream& operator<<(std::ostream& out, const FillRectOp& op);
std::ostream& operator<<(std::ostream& out, const EllipseOp& op);
std::ostream& operator<<(std::ostream& out, const SelectPaletteOp& op);
std::ostream& operator<<(std::ostream& out, const RealizePaletteOp& op);
std::ostream& operator<<(std::ostream& out, const DrawBitmapOp& op);
std::ostream& operator<<(std::ostream& out, const IntersectClipRectOp& op);

// A surface that draws nothing and logs every operation in order, so that painting code can be
// checked operation by operation. Palette selection behaves as on a device: it starts with the
// stock palette and hands back the one selected before.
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
};
