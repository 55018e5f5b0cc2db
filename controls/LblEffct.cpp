#include "quolmes/controls/LblEffct.h"

#include "quolmes/toolkit/base/ShortString.h"
#include "quolmes/toolkit/graphics/LogFont.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

static_assert(LDBL_MANT_DIG >= 64, "the angle's sine and cosine are evaluated in 80-bit extended precision");

namespace {

// The unit step of each direction, x to the right and y downwards.
struct TDirectionOffset {
    std::int8_t dx;
    std::int8_t dy;
};

constexpr std::array<TDirectionOffset, 9> DirectionOffsets = {{
    {0, 0}, // edNone
    {0, -1}, // edUp
    {1, -1}, // edUpRight
    {1, 0}, // edRight
    {1, 1}, // edDownRight
    {0, 1}, // edDown
    {-1, 1}, // edDownLeft
    {-1, 0}, // edLeft
    {-1, -1}, // edUpLeft
}};

// The horizontal DrawText flag of each alignment: left, right, centre.
constexpr std::array<std::uint16_t, 3> AlignmentFlags = {DT_LEFT, DT_RIGHT, DT_CENTER};

// Straight copies break into lines and expand tabs like a label's text.
constexpr std::uint16_t CopyFlags = DT_WORDBREAK | DT_EXPANDTABS;

// Turned text is centred in a square whose side is the caption's width with these blanks added.
constexpr std::string_view TurnedPadding = "   ";
constexpr double Halves = 2.0;
// The background of turned text reaches 3.5 pixels beyond each end of the line and 2.5 pixels
// above and below it.
constexpr int TurnedBackgroundWidth = 7;
constexpr int TurnedBackgroundHeight = 5;
constexpr int EscapementPerDegree = 10;

// The presets of the effect styles; a missing value leaves the property as it is.
struct TStylePreset {
    std::optional<TEffectDirection> DirectionHighlight;
    std::optional<TEffectDirection> DirectionShadow;
    std::optional<int> DepthHighlight;
    std::optional<int> DepthShadow;
    bool HighlightTakesShadow;
    std::optional<bool> AsButton;
};

const std::array<TStylePreset, 6>& StylePresets()
{
    static const std::array<TStylePreset, 6> presets = {{
        {TLabelEffect::edNone, TLabelEffect::edNone, 0, 0, false, false}, // esNone
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, false}, // esCustom
        {TLabelEffect::edUpLeft, TLabelEffect::edDownRight, 1, 1, false, std::nullopt}, // esRaised
        {TLabelEffect::edDownRight, TLabelEffect::edUpLeft, 1, 1, false, std::nullopt}, // esSunken
        {TLabelEffect::edNone, TLabelEffect::edDownRight, 0, 2, false, false}, // esShadow
        {TLabelEffect::edDownRight, TLabelEffect::edDownRight, 1, 5, true, false}, // esFlying
    }};
    return presets;
}

// The smaller of two values, the second one when they are equal.
std::int16_t Min(std::int16_t a, std::int16_t b)
{
    return a < b ? a : b;
}

// Half of size times factor, formed in extended precision and truncated toward zero.
std::int16_t HalfTimes(std::int16_t size, double factor)
{
    const long double product = static_cast<long double>(size) / Halves * static_cast<long double>(factor);
    return static_cast<std::int16_t>(product);
}

// Where turned text goes. It turns about the centre of a square whose side is the padded caption's
// width, so that it stays inside the control at any angle; the text's box, as wide and high as the
// caption, is centred there too and starts at its upper-left corner as turned.
struct TTurnedText {
    std::int16_t centre; // of the square, on both axes
    std::int16_t width; // of the caption
    std::int16_t height;
    std::int16_t startX; // the turned box's upper-left corner
    std::int16_t startY;
};

// Measures the caption in the canvas's font, which is already turned.
TTurnedText PlaceTurnedText(TCanvas& canvas, const quolmes::ShortString& caption, double angleSin, double angleCos)
{
    TTurnedText turned{};
    turned.centre = static_cast<std::int16_t>(std::trunc(canvas.TextWidth(caption + TurnedPadding) / Halves));
    turned.width = static_cast<std::int16_t>(canvas.TextWidth(caption));
    turned.height = static_cast<std::int16_t>(canvas.TextHeight(caption));
    turned.startX = static_cast<std::int16_t>(
        turned.centre - HalfTimes(turned.width, angleCos) - HalfTimes(turned.height, angleSin));
    turned.startY = static_cast<std::int16_t>(
        turned.centre + HalfTimes(turned.width, angleSin) - HalfTimes(turned.height, angleCos));
    return turned;
}

// The corners of the background behind turned text: its box grown by the background's margins,
// turned about the same centre.
std::vector<TPoint> TurnedBackground(const TTurnedText& turned, double angleSin, double angleCos)
{
    const auto width = static_cast<std::int16_t>(turned.width + TurnedBackgroundWidth);
    const auto height = static_cast<std::int16_t>(turned.height + TurnedBackgroundHeight);
    const int centre = turned.centre;
    const int alongX = HalfTimes(width, angleCos);
    const int alongY = HalfTimes(width, angleSin);
    const int acrossX = HalfTimes(height, angleSin);
    const int acrossY = HalfTimes(height, angleCos);
    return {
        TPoint{centre - alongX - acrossX, centre + alongY - acrossY},
        TPoint{centre + alongX - acrossX, centre - alongY - acrossY},
        TPoint{centre + alongX + acrossX, centre - alongY + acrossY},
        TPoint{centre - alongX + acrossX, centre + alongY + acrossY},
    };
}

} // namespace

TLabelEffect::TLabelEffect(QObject* owner)
    : TCustomLabel(owner)
{
    Font()->SetColor(FSchemeColours[FColourScheme].Text);
    SetAutoSize(false);
    SetTransparent(true);
    Font()->SetName("Times New Roman");
    Font()->SetSize(20);
}

void TLabelEffect::SetDepthHighlight(int value)
{
    const auto depth = static_cast<std::uint8_t>(std::clamp(value, 0, MaxDepth));
    if (depth == FDepthHighlight)
        return;
    FDepthHighlight = depth;
    if (!FApplyingStyle)
        SetEffectStyle(esCustom);
    Repaint();
}

void TLabelEffect::SetDepthShadow(int value)
{
    const auto depth = static_cast<std::uint8_t>(std::clamp(value, 0, MaxDepth));
    if (depth == FDepthShadow)
        return;
    FDepthShadow = depth;
    if (!FApplyingStyle)
        SetEffectStyle(esCustom);
    Repaint();
}

void TLabelEffect::SetDirectionHighlight(TEffectDirection value)
{
    if (value > edUpLeft || value == FDirectionHighlight)
        return;
    FDirectionHighlight = value;
    if (!FApplyingStyle)
        SetEffectStyle(esCustom);
    Repaint();
}

void TLabelEffect::SetDirectionShadow(TEffectDirection value)
{
    if (value > edUpLeft || value == FDirectionShadow)
        return;
    FDirectionShadow = value;
    if (!FApplyingStyle)
        SetEffectStyle(esCustom);
    Repaint();
}

void TLabelEffect::SetColourHighlight(TColor value)
{
    if (value == FColourHighlight)
        return;
    FColourHighlight = value;
    FSchemeColours[csCustom].Highlight = value;
    if (!FApplyingScheme)
        SetColourScheme(csCustom);
    Repaint();
}

void TLabelEffect::SetColourShadow(TColor value)
{
    if (value == FColourShadow)
        return;
    FColourShadow = value;
    FSchemeColours[csCustom].Shadow = value;
    if (!FApplyingScheme)
        SetColourScheme(csCustom);
    Repaint();
}

void TLabelEffect::SetEffectStyle(TEffectStyle value)
{
    if (value > esFlying || value == FEffectStyle)
        return;
    FApplyingStyle = true;
    FApplyingScheme = true;
    FEffectStyle = value;
    // A style that left the highlight in the shadow's colour gives the scheme's highlight back.
    SetColourHighlight(FSchemeColours[FColourScheme].Highlight);
    const TStylePreset& preset = StylePresets()[value];
    if (preset.DirectionHighlight)
        SetDirectionHighlight(*preset.DirectionHighlight);
    if (preset.DirectionShadow)
        SetDirectionShadow(*preset.DirectionShadow);
    if (preset.DepthHighlight)
        SetDepthHighlight(*preset.DepthHighlight);
    if (preset.DepthShadow)
        SetDepthShadow(*preset.DepthShadow);
    if (preset.HighlightTakesShadow)
        SetColourHighlight(FSchemeColours[FColourScheme].Shadow);
    if (preset.AsButton)
        SetAsButton(*preset.AsButton);
    FApplyingStyle = false;
    FApplyingScheme = false;
}

void TLabelEffect::SetColourScheme(TColourScheme value)
{
    if (value > csSteel || value == FColourScheme)
        return;
    FApplyingScheme = true;
    FColourScheme = value;
    const TSchemeRow row = FSchemeColours[value];
    SetColourHighlight(row.Highlight);
    Font()->SetColor(row.Text);
    SetColourShadow(row.Shadow);
    if (value != csCustom)
        FSchemeColours[csCustom] = row;
    FApplyingScheme = false;
}

void TLabelEffect::SetAsButton(bool value)
{
    if (value == FAsButton)
        return;
    FAsButton = value;
    if (value)
        SetEffectStyle(esRaised);
    AccessibleRoleChanged();
}

TControl::TAccessibleRole TLabelEffect::AccessibleRole() const
{
    return FAsButton ? arButton : arLabel;
}

void TLabelEffect::SetAngle(int value)
{
    const auto angle = static_cast<std::int16_t>((value % 360 + 360) % 360);
    if (angle == FAngle)
        return;
    FAngle = angle;
    // The product is exact in the 64-bit significand; the last bit of the stored results depends
    // on this precision, and painting truncates products with them.
    const long double argument = static_cast<long double>(FAngle) * static_cast<long double>(FRadiansPerDegree);
    FAngleCos = static_cast<double>(std::cos(argument));
    FAngleSin = static_cast<double>(std::sin(argument));
    if (FAngle != 0)
        SetAlignment(taLeftJustify);
    UpdateOpaque();
    Invalidate();
}

bool TLabelEffect::PaintsEveryPixel() const
{
    return !Transparent() && FAngle == 0;
}

void TLabelEffect::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!FAsButton) {
        TCustomLabel::MouseDown(button, shift, x, y);
        return;
    }
    if (button == mbLeft && FEffectStyle != esSunken && Enabled())
        SetEffectStyle(esSunken);
}

void TLabelEffect::MouseMove(TShiftState shift, int x, int y)
{
    if (!FAsButton) {
        TCustomLabel::MouseMove(shift, x, y);
        return;
    }
    if (shift != TShiftState(ssLeft))
        return;
    const bool outside = x < 0 || x > Width() || y < 0 || y > Height();
    SetEffectStyle(outside ? esRaised : esSunken);
}

void TLabelEffect::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!FAsButton) {
        TCustomLabel::MouseUp(button, shift, x, y);
        return;
    }
    if (x >= 0 && x <= Width() && y >= 0 && y <= Height())
        SetEffectStyle(esRaised);
}

void TLabelEffect::RotateCanvasFont(TCanvas& canvas, std::int16_t angle)
{
    TLogFont description;
    GetObject(canvas.Font().Handle(), description);
    description.lfEscapement = static_cast<std::int16_t>(angle * EscapementPerDegree);
    description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    canvas.Font().SetHandle(CreateFontIndirect(description));
}

void TLabelEffect::Paint()
{
    TCanvas& canvas = Canvas();
    const TDirectionOffset highlight = DirectionOffsets[FDirectionHighlight];
    const TDirectionOffset shadow = DirectionOffsets[FDirectionShadow];

    // The common shift keeps every copy right of and below the corner: the most negative step of
    // either copy on either axis, or 0.
    std::int16_t commonShift = 0;
    commonShift = Min(static_cast<std::int16_t>(FDepthShadow * shadow.dy), commonShift);
    commonShift = Min(static_cast<std::int16_t>(FDepthHighlight * highlight.dy), commonShift);
    commonShift = Min(static_cast<std::int16_t>(FDepthShadow * shadow.dx), commonShift);
    commonShift = Min(static_cast<std::int16_t>(FDepthHighlight * highlight.dx), commonShift);

    canvas.Font().Assign(*Font());
    if (FAngle != 0)
        RotateCanvasFont(canvas, FAngle);
    const TTurnedText turned =
        FAngle != 0 ? PlaceTurnedText(canvas, DrawnCaption(), FAngleSin, FAngleCos) : TTurnedText{};

    if (!Transparent()) {
        canvas.Brush().Color = Color();
        canvas.Brush().Style = bsSolid;
        if (FAngle == 0) {
            canvas.FillRect(TRect{0, 0, Width(), Height()});
        } else {
            canvas.Polygon(TurnedBackground(turned, FAngleSin, FAngleCos));
        }
    }

    canvas.Brush().Style = bsClear;
    const quolmes::ShortString caption = DrawnCaption();

    struct TCopy {
        TColor colour;
        int depth;
        TDirectionOffset step;
    };
    const std::array<TCopy, 3> copies = {{
        {FColourShadow, FDepthShadow, shadow},
        {FColourHighlight, FDepthHighlight, highlight},
        {Font()->Color(), 0, DirectionOffsets[edNone]},
    }};
    for (const TCopy& copy : copies) {
        canvas.Font().SetColor(copy.colour);
        const int offsetX = -commonShift + copy.depth * copy.step.dx;
        const int offsetY = -commonShift + copy.depth * copy.step.dy;
        if (FAngle == 0) {
            TRect rect{offsetX, offsetY, Width() + offsetX, Height() + offsetY};
            canvas.DrawText(rect, caption, AlignmentFlags[Alignment()] | CopyFlags);
        } else {
            canvas.TextOut(turned.startX + offsetX, turned.startY + offsetY, caption);
        }
    }

    if (FAngle != 0)
        RotateCanvasFont(canvas, 0);
}
