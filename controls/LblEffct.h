#pragma once

#include "quolmes/toolkit/base/TColor.h"
#include "quolmes/toolkit/kernel/TWinControl.h"
#include "quolmes/toolkit/widgets/TCustomLabel.h"

#include <array>
#include <cstdint>

class TCanvas;

// A label that shows its caption with two coloured copies behind it: a shadow copy and a highlight
// copy, each shifted by its own depth in its own direction, with the caption on top in the font's
// colour. Six effect styles set the depths and directions together, six colour schemes the
// colours; the caption can be turned by an angle, and the label can behave as a push button that
// sinks while it is pressed.
//
// Out-of-range values are refused or clamped before they reach the model, whether they come from
// code or from a stored layout: a depth is clamped to 0..10, a direction, style or scheme outside
// its enumeration is ignored, and an angle is reduced modulo 360 into 0..359.
class TLabelEffect : public TCustomLabel {
    Q_OBJECT
    Q_PROPERTY(int DepthHighlight READ DepthHighlight WRITE SetDepthHighlight)
    Q_PROPERTY(int DepthShadow READ DepthShadow WRITE SetDepthShadow)
    Q_PROPERTY(TEffectDirection DirectionHighlight READ DirectionHighlight WRITE SetDirectionHighlight)
    Q_PROPERTY(TEffectDirection DirectionShadow READ DirectionShadow WRITE SetDirectionShadow)
    Q_PROPERTY(int ColourHighlight READ ColourHighlight WRITE SetColourHighlight)
    Q_PROPERTY(int ColourShadow READ ColourShadow WRITE SetColourShadow)
    Q_PROPERTY(TEffectStyle EffectStyle READ EffectStyle WRITE SetEffectStyle)
    Q_PROPERTY(TColourScheme ColourScheme READ ColourScheme WRITE SetColourScheme)
    Q_PROPERTY(bool AsButton READ AsButton WRITE SetAsButton)
    Q_PROPERTY(int Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TCustomLabel::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QByteArray Caption READ CaptionBytes WRITE SetCaptionBytes)
    Q_PROPERTY(int Color READ ColorValue WRITE SetColorValue)
    Q_PROPERTY(TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TWinControl* FocusControl READ FocusControl WRITE SetFocusControl)
    Q_PROPERTY(TFont* Font READ FontObject WRITE SetFontObject)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)

public:
    enum TEffectDirection : std::uint8_t {
        edNone,
        edUp,
        edUpRight,
        edRight,
        edDownRight,
        edDown,
        edDownLeft,
        edLeft,
        edUpLeft,
    };
    Q_ENUM(TEffectDirection)

    enum TEffectStyle : std::uint8_t { esNone, esCustom, esRaised, esSunken, esShadow, esFlying };
    Q_ENUM(TEffectStyle)

    enum TColourScheme : std::uint8_t { csCustom, csText, csWindows, csEmbossed, csGold, csSteel };
    Q_ENUM(TColourScheme)

    // The colours of one scheme.
    struct TSchemeRow {
        TColor Highlight;
        TColor Shadow;
        TColor Text;
        friend bool operator==(const TSchemeRow&, const TSchemeRow&) = default;
    };

    static constexpr int MaxDepth = 10;

    explicit TLabelEffect(QObject* owner);

    int DepthHighlight() const { return FDepthHighlight; }
    void SetDepthHighlight(int value);
    int DepthShadow() const { return FDepthShadow; }
    void SetDepthShadow(int value);

    TEffectDirection DirectionHighlight() const { return FDirectionHighlight; }
    void SetDirectionHighlight(TEffectDirection value);
    TEffectDirection DirectionShadow() const { return FDirectionShadow; }
    void SetDirectionShadow(TEffectDirection value);

    TColor ColourHighlight() const { return FColourHighlight; }
    void SetColourHighlight(TColor value);
    TColor ColourShadow() const { return FColourShadow; }
    void SetColourShadow(TColor value);

    // The preset last applied, or esCustom once a depth or direction was set by hand.
    TEffectStyle EffectStyle() const { return FEffectStyle; }
    void SetEffectStyle(TEffectStyle value);

    // The colour row last applied, or csCustom once a highlight or shadow colour was set by hand.
    TColourScheme ColourScheme() const { return FColourScheme; }
    void SetColourScheme(TColourScheme value);

    // Whether the label acts as a push button; turning it on raises the effect, and either way a
    // screen reader is told of the new role.
    bool AsButton() const { return FAsButton; }
    void SetAsButton(bool value);

    // A push button while AsButton is True, otherwise a label, named by its caption as shown.
    TAccessibleRole AccessibleRole() const override;

    // The rotation of the caption in degrees, counter-clockwise.
    int Angle() const { return FAngle; }
    void SetAngle(int value);

    // The cosine and sine of Angle, evaluated in extended precision and kept as doubles.
    double AngleCos() const { return FAngleCos; }
    double AngleSin() const { return FAngleSin; }

    // A row of the scheme table; the row csCustom follows the colours set by hand.
    const TSchemeRow& SchemeColours(TColourScheme scheme) const { return FSchemeColours[scheme]; }

    // True only while a setter applies a style or a scheme.
    bool ApplyingStyle() const { return FApplyingStyle; }
    bool ApplyingScheme() const { return FApplyingScheme; }

protected:
    // Turned text paints only the polygon of its background, so only a straight label with a
    // background covers its rectangle.
    bool PaintsEveryPixel() const override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    // Replaces the canvas font by a copy whose text line runs at angle degrees, counter-clockwise,
    // and that only a TrueType font may satisfy.
    static void RotateCanvasFont(TCanvas& canvas, std::int16_t angle);

    // The colours of each scheme, in the order of TColourScheme; the custom row starts as the
    // Windows one and then keeps the colours set by hand.
    std::array<TSchemeRow, 6> FSchemeColours = {{
        {clWhite, clBlack, clGray},
        {clWhite, clGray, clBlack},
        {clWhite, clBlack, clGray},
        {clWhite, clBlack, clSilver},
        {clYellow, clBlack, clOlive},
        {clAqua, clNavy, clTeal},
    }};
    std::uint8_t FDepthHighlight = 1;
    std::uint8_t FDepthShadow = 1;
    TEffectDirection FDirectionHighlight = edUpLeft;
    TEffectDirection FDirectionShadow = edDownRight;
    TColor FColourHighlight = FSchemeColours[csWindows].Highlight;
    TColor FColourShadow = FSchemeColours[csWindows].Shadow;
    TEffectStyle FEffectStyle = esRaised;
    TColourScheme FColourScheme = csWindows;
    bool FAsButton = false;
    std::int16_t FAngle = 0;
    bool FApplyingStyle = false;
    bool FApplyingScheme = false;
    double FRadiansPerDegree = 0.017453292519943295;
    double FAngleCos = 1.0;
    double FAngleSin = 0.0;
};

using TEffectDirection = TLabelEffect::TEffectDirection;
using TEffectStyle = TLabelEffect::TEffectStyle;
using TColourScheme = TLabelEffect::TColourScheme;
