#include "quolmes/controls/FountainFill.h"

#include "quolmes/toolkit/base/EOutOfResources.h"
#include "quolmes/toolkit/base/MulDiv.h"
#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// The diameter of the outermost circle: the diagonal, plus one half, rounded to nearest with halves
// to even, so that the circle covers the corners. It is a 16-bit value; a diagonal beyond 32,767
// pixels gets the largest circle a 16-bit box can hold.
std::int16_t CircleDiameter(std::int16_t width, std::int16_t height)
{
    const double w = width;
    const double h = height;
    const double diameter = std::nearbyint(std::sqrt(w * w + h * h) + 0.5);
    return static_cast<std::int16_t>(std::min(diameter, double{std::numeric_limits<std::int16_t>::max()}));
}

} // namespace

TFountainFill::TFountainFill(QObject* owner)
    : TGraphicControl(owner)
{
    SetWidth(50);
    SetHeight(50);
    FDrawOnScreen = DefaultDrawOnScreen;
    FFromColor = DefaultFromColor;
    FSteps = DefaultSteps;
    FStyle = DefaultStyle;
    FToColor = DefaultToColor;
    FUsePalette = DefaultUsePalette;
    FPaletteHandle = 0;
    SetOpaque(true);
}

TFountainFill::~TFountainFill()
{
    FreePalette();
}

void TFountainFill::SetDrawOnScreen(bool value)
{
    // The next paint takes the new path; what is on screen does not change, so no repaint.
    if (value == FDrawOnScreen)
        return;
    FDrawOnScreen = value;
}

void TFountainFill::SetFromColor(TColor value)
{
    if (value == FFromColor)
        return;
    FFromColor = value;
    FreePalette();
    Repaint();
}

void TFountainFill::SetSteps(int value)
{
    const auto steps = static_cast<std::int16_t>(std::clamp(value, int{MinSteps}, int{MaxSteps}));
    if (steps == FSteps)
        return;
    FSteps = steps;
    FreePalette();
    Repaint();
}

void TFountainFill::SetStyle(TFountainStyle value)
{
    if (value > fsCircular || value == FStyle)
        return;
    // The palette holds the colours only, so a new layout of the bands keeps it.
    FStyle = value;
    Repaint();
}

void TFountainFill::SetToColor(TColor value)
{
    if (value == FToColor)
        return;
    FToColor = value;
    FreePalette();
    Repaint();
}

void TFountainFill::SetUsePalette(bool value)
{
    if (value == FUsePalette)
        return;
    FUsePalette = value;
    FreePalette();
    Repaint();
}

void TFountainFill::FreePalette()
{
    if (FPaletteHandle == 0)
        return;
    DeleteObject(FPaletteHandle);
    FPaletteHandle = 0;
}

TControl::TAccessibleRole TFountainFill::AccessibleRole() const
{
    return arNone;
}

void TFountainFill::Paint()
{
    if (FUsePalette && FPaletteHandle == 0)
        FPaletteHandle = CreateFountainPalette(FFromColor, FToColor, FSteps);
    PaintFountain(Canvas(), FFromColor, FToColor, FSteps, FStyle, Width(), Height(), FPaletteHandle, FDrawOnScreen);
}

std::uint32_t FountainColor(std::uint32_t fromColor, std::uint32_t toColor, std::int16_t steps, std::int16_t index)
{
    const auto divisor = static_cast<std::int16_t>(steps - 1);
    std::uint32_t colour = 0;
    for (const int shift : {0, 8, 16}) {
        const int from = static_cast<int>((fromColor >> shift) & 0xFF);
        const int to = static_cast<int>((toColor >> shift) & 0xFF);
        const int value = from + MulDiv(index, static_cast<std::int16_t>(to - from), divisor);
        colour |= (static_cast<std::uint32_t>(value) & 0xFF) << shift;
    }
    return colour;
}

HPALETTE CreateFountainPalette(TColor fromColor, TColor toColor, std::int16_t steps)
{
    const std::uint32_t fromRGB = ColorToRGB(fromColor);
    const std::uint32_t toRGB = ColorToRGB(toColor);
    if (steps < 2 || fromRGB == toRGB)
        return 0;
    TLogPalette record;
    record.palVersion = PaletteVersion;
    record.palNumEntries = static_cast<std::uint16_t>(steps);
    record.palPalEntry.resize(static_cast<std::size_t>(steps));
    for (std::int16_t k = 0; k < steps; ++k) {
        const std::uint32_t colour = FountainColor(fromRGB, toRGB, steps, k);
        TPaletteEntry& entry = record.palPalEntry[static_cast<std::size_t>(k)];
        entry.peRed = static_cast<std::uint8_t>(colour & 0xFF);
        entry.peGreen = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
        entry.peBlue = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
    }
    return CreatePalette(record);
}

HPALETTE SelectFountainPalette(TCanvas& canvas, HPALETTE palette)
{
    if (palette == 0)
        return 0;
    const HPALETTE previous = canvas.SelectPalette(palette, false);
    canvas.RealizePalette();
    return previous;
}

void PaintFountain(TCanvas& canvas, TColor fromColor, TColor toColor, std::int16_t steps, TFountainStyle style,
    std::int16_t width, std::int16_t height, HPALETTE palette, bool drawOnScreen)
{
    if (!drawOnScreen) {
        try {
            // The bitmap lives only in this block, so it is released on every way out of it.
            TBitmap bitmap;
            bitmap.SetWidth(width);
            bitmap.SetHeight(height);
            TCanvas& offScreen = bitmap.Canvas();
            const HPALETTE previous = SelectFountainPalette(offScreen, palette);
            DrawFountain(offScreen, fromColor, toColor, steps, style, width, height, palette);
            SelectFountainPalette(offScreen, previous);
            canvas.SetCopyMode(cmSrcCopy);
            SelectFountainPalette(canvas, palette);
            canvas.Draw(0, 0, bitmap);
        } catch (const EOutOfResources&) {
            // Without a bitmap the same paint draws the bands directly; the next paint tries again.
            drawOnScreen = true;
        }
    }
    if (drawOnScreen) {
        SelectFountainPalette(canvas, palette);
        DrawFountain(canvas, fromColor, toColor, steps, style, width, height, palette);
    }
}

void DrawFountain(TCanvas& canvas, TColor fromColor, TColor toColor, std::int16_t steps, TFountainStyle style,
    std::int16_t width, std::int16_t height, HPALETTE palette)
{
    const TPenStyle penStyle = canvas.Pen().Style;
    const TBrush brush = canvas.Brush();
    canvas.Brush().Style = bsSolid;

    const std::uint32_t fromRGB = ColorToRGB(fromColor);
    const std::uint32_t toRGB = ColorToRGB(toColor);
    if (steps < 2 || fromRGB == toRGB) {
        canvas.Brush().Color = fromColor;
        canvas.FillRect(TRect{0, 0, width, height});
        canvas.Pen().Style = penStyle;
        canvas.Brush() = brush;
        return;
    }

    canvas.Pen().Style = psClear;
    const std::int16_t diameter = style == TFountainFill::fsCircular ? CircleDiameter(width, height) : 0;
    for (std::int16_t i = 0; i < steps; ++i) {
        std::uint32_t colour = FountainColor(fromRGB, toRGB, steps, i);
        if (palette != 0)
            colour |= static_cast<std::uint32_t>(PaletteRelativeFlag);
        canvas.Brush().Color = static_cast<TColor>(colour);
        const auto next = static_cast<std::int16_t>(i + 1);
        switch (style) {
        case TFountainFill::fsHorizontal:
            canvas.FillRect(TRect{0, MulDiv(i, height, steps), width, MulDiv(next, height, steps)});
            break;
        case TFountainFill::fsVertical:
            canvas.FillRect(TRect{MulDiv(i, width, steps), 0, MulDiv(next, width, steps), height});
            break;
        case TFountainFill::fsCircular: {
            const int d = MulDiv(static_cast<std::int16_t>(steps - i), diameter, steps);
            const int left = width / 2 - d / 2;
            const int top = height / 2 - d / 2;
            canvas.Ellipse(left, top, left + d, top + d);
            break;
        }
        }
    }
    canvas.Pen().Style = penStyle;
    canvas.Brush() = brush;
}
