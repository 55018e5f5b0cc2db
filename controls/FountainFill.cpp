#include "quolmes/controls/FountainFill.h"

#include "quolmes/toolkit/base/EOutOfResources.h"
#include "quolmes/toolkit/base/MulDiv.h"
#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/graphics/TCanvasStateSaver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// MulDiv(i, b, c) for i = 0, 1, 2... in turn, c not 0, with the quotient and remainder carried
// from one step to the next instead of a division at each: a gradient asks for five per band.
class MulDivSteps {
public:
    MulDivSteps(std::int16_t b, std::int16_t c)
        : divisor_(std::abs(int{c}))
        , stepQuotient_(std::abs(int{b}) / divisor_)
        , stepRemainder_(std::abs(int{b}) % divisor_)
        , remainder_(divisor_ / 2)
        , sign_((b < 0) != (c < 0) ? -1 : 1)
    {
    }

    // MulDiv(i, b, c) for the current i.
    std::int32_t Value() const { return sign_ * quotient_; }

    void Next()
    {
        quotient_ += stepQuotient_;
        remainder_ += stepRemainder_;
        const bool carry = remainder_ >= divisor_;
        quotient_ += carry ? 1 : 0;
        remainder_ -= carry ? divisor_ : 0;
    }

private:
    // |i b| + |c| / 2 = quotient_ |c| + remainder_, with 0 <= remainder_ < |c|.
    std::int32_t divisor_;
    std::int32_t stepQuotient_;
    std::int32_t stepRemainder_;
    std::int32_t quotient_ = 0;
    std::int32_t remainder_;
    std::int32_t sign_;
};

// The colours FountainColor gives for index 0, 1, 2... in turn, one channel stepping at a time.
class ColourSteps {
public:
    ColourSteps(std::uint32_t fromColor, std::uint32_t toColor, std::int16_t steps)
        : from_{Channel(fromColor, 0), Channel(fromColor, 8), Channel(fromColor, 16)}
        , channels_{Steps(fromColor, toColor, 0, steps), Steps(fromColor, toColor, 8, steps),
              Steps(fromColor, toColor, 16, steps)}
    {
    }

    std::uint32_t Value() const
    {
        std::uint32_t colour = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const int value = from_[k] + channels_[k].Value();
            colour |= (static_cast<std::uint32_t>(value) & 0xFF) << (8 * k);
        }
        return colour;
    }

    void Next()
    {
        for (MulDivSteps& channel : channels_)
            channel.Next();
    }

private:
    static int Channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }
    static MulDivSteps Steps(std::uint32_t fromColor, std::uint32_t toColor, int shift, std::int16_t steps)
    {
        return MulDivSteps(static_cast<std::int16_t>(Channel(toColor, shift) - Channel(fromColor, shift)),
            static_cast<std::int16_t>(steps - 1));
    }

    int from_[3];
    MulDivSteps channels_[3];
};

} // namespace

TFountainFill::TFountainFill(QObject* owner)
    : TGraphicControl(owner)
{
    SetWidth(50);
    SetHeight(50);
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
    record.palVersion = quolmes::PaletteVersion;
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
            // The control's canvas keeps the plain copy mode and the ramp's palette after the paint,
            // as the system leaves them; the pen and the brush go back through DrawFountain's saver.
            canvas.SetCopyMode(cmSrcCopy);
            SelectFountainPalette(canvas, palette);
            canvas.Draw(0, 0, bitmap);
        } catch (const EOutOfResources&) {
            // Without a bitmap the same paint draws the bands directly; the next paint tries again.
            drawOnScreen = true;
        }
    }
    if (drawOnScreen) {
        // Here too the ramp's palette stays selected in the control's canvas.
        SelectFountainPalette(canvas, palette);
        DrawFountain(canvas, fromColor, toColor, steps, style, width, height, palette);
    }
}

void DrawFountain(TCanvas& canvas, TColor fromColor, TColor toColor, std::int16_t steps, TFountainStyle style,
    std::int16_t width, std::int16_t height, HPALETTE palette)
{
    const TCanvasStateSaver saver(canvas);
    canvas.Brush().Style = bsSolid;

    const std::uint32_t fromRGB = ColorToRGB(fromColor);
    const std::uint32_t toRGB = ColorToRGB(toColor);
    if (steps < 2 || fromRGB == toRGB) {
        canvas.Brush().Color = fromColor;
        canvas.FillRect(TRect{0, 0, width, height});
        return;
    }

    canvas.Pen().Style = psClear;
    const std::uint32_t relative = palette != 0 ? static_cast<std::uint32_t>(quolmes::PaletteRelativeFlag) : 0;
    // The bands' colours, and the stripes' edges, are worked out step by step, as they are
    // FountainColor's and MulDiv's for each band.
    ColourSteps colour(fromRGB, toRGB, steps);
    if (style == TFountainFill::fsCircular) {
        const std::int16_t diameter = CircleDiameter(width, height);
        for (std::int16_t i = 0; i < steps; ++i) {
            canvas.Brush().Color = static_cast<TColor>(colour.Value() | relative);
            colour.Next();
            const int d = MulDiv(static_cast<std::int16_t>(steps - i), diameter, steps);
            const int left = width / 2 - d / 2;
            const int top = height / 2 - d / 2;
            canvas.Ellipse(left, top, left + d, top + d);
        }
        return;
    }
    const bool horizontal = style == TFountainFill::fsHorizontal;
    MulDivSteps edge(horizontal ? height : width, steps);
    int start = edge.Value();
    for (std::int16_t i = 0; i < steps; ++i) {
        canvas.Brush().Color = static_cast<TColor>(colour.Value() | relative);
        colour.Next();
        edge.Next();
        const int end = edge.Value();
        canvas.FillRect(horizontal ? TRect{0, start, width, end} : TRect{start, 0, end, height});
        start = end;
    }
}
