#pragma once

#include "quolmes/toolkit/base/TColor.h"
#include "quolmes/toolkit/graphics/Palette.h"
#include "quolmes/toolkit/kernel/TGraphicControl.h"
#include "quolmes/toolkit/widgets/TPopupMenu.h"

#include <cstdint>

class TCanvas;

// A windowless control that fills its rectangle with Steps solid bands running from FromColor to
// ToColor: horizontal stripes, vertical stripes or concentric circles. It can hold the band colours
// in a logical palette for palette displays, and it paints through an off-screen bitmap unless
// DrawOnScreen asks for direct drawing.
class TFountainFill : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_PROPERTY(bool DrawOnScreen READ DrawOnScreen WRITE SetDrawOnScreen)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int FromColor READ FromColor WRITE SetFromColor)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenuObject WRITE SetPopupMenu)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(int Steps READ Steps WRITE SetSteps)
    Q_PROPERTY(TFountainStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int ToColor READ ToColor WRITE SetToColor)
    Q_PROPERTY(bool UsePalette READ UsePalette WRITE SetUsePalette)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    enum TFountainStyle : std::uint8_t { fsHorizontal, fsVertical, fsCircular };
    Q_ENUM(TFountainStyle)

    // The declared defaults, which are also the values after construction.
    static constexpr bool DefaultDrawOnScreen = false;
    static constexpr TColor DefaultFromColor = clAqua;
    static constexpr std::int16_t DefaultSteps = 20;
    static constexpr TFountainStyle DefaultStyle = fsHorizontal;
    static constexpr TColor DefaultToColor = clBlack;
    static constexpr bool DefaultUsePalette = true;

    static constexpr std::int16_t MinSteps = 1;
    static constexpr std::int16_t MaxSteps = 255;

    explicit TFountainFill(QObject* owner);
    ~TFountainFill() override;

    bool DrawOnScreen() const { return FDrawOnScreen; }
    void SetDrawOnScreen(bool value);

    TColor FromColor() const { return FFromColor; }
    void SetFromColor(TColor value);

    std::int16_t Steps() const { return FSteps; }
    // Clamps the value to 1..255 before it compares.
    void SetSteps(int value);

    TFountainStyle Style() const { return FStyle; }
    // A value outside the enumeration is ignored.
    void SetStyle(TFountainStyle value);

    TColor ToColor() const { return FToColor; }
    void SetToColor(TColor value);

    bool UsePalette() const { return FUsePalette; }
    void SetUsePalette(bool value);

    // The palette of the band colours, or 0 while none is built.
    HPALETTE PaletteHandle() const { return FPaletteHandle; }

    // Deletes the palette, if one is built.
    void FreePalette();

    // A gradient is decoration: screen readers pass it by.
    TAccessibleRole AccessibleRole() const override;

protected:
    void Paint() override;

private:
    TPopupMenu* PopupMenuObject() const { return qobject_cast<TPopupMenu*>(PopupMenu()); }

    bool FDrawOnScreen = DefaultDrawOnScreen;
    TColor FFromColor = DefaultFromColor;
    std::int16_t FSteps = DefaultSteps;
    TFountainStyle FStyle = DefaultStyle;
    TColor FToColor = DefaultToColor;
    bool FUsePalette = DefaultUsePalette;
    HPALETTE FPaletteHandle = 0;
};

using TFountainStyle = TFountainFill::TFountainStyle;

// The colour of band index of a ramp of steps bands from one RGB value to another; steps must be
// at least 2. The top bytes of both are ignored and the result's is 0.
std::uint32_t FountainColor(std::uint32_t fromColor, std::uint32_t toColor, std::int16_t steps, std::int16_t index);

// A palette holding the colour of every band, or 0 when there would be a single colour or the
// graphics system refuses the palette.
HPALETTE CreateFountainPalette(TColor fromColor, TColor toColor, std::int16_t steps);

// Selects the palette into the canvas as a foreground palette and realises it; returns the palette
// selected before. With palette 0 it does nothing and returns 0.
HPALETTE SelectFountainPalette(TCanvas& canvas, HPALETTE palette);

// Paints the gradient on the canvas, through an off-screen bitmap unless drawOnScreen is true or
// the bitmap cannot be had.
void PaintFountain(TCanvas& canvas, TColor fromColor, TColor toColor, std::int16_t steps, TFountainStyle style,
    std::int16_t width, std::int16_t height, HPALETTE palette, bool drawOnScreen);

// Draws the bands, or one solid fill, into (0, 0)-(width, height) of the canvas. Band colours carry
// the palette-relative flag when a palette is given. The canvas's pen and brush are as before
// afterwards.
void DrawFountain(TCanvas& canvas, TColor fromColor, TColor toColor, std::int16_t steps, TFountainStyle style,
    std::int16_t width, std::int16_t height, HPALETTE palette);
