#pragma once

#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/testing/RecordingSurface.h"

#include <QObject>

#include <string>
#include <vector>

// An effect label that counts its redraw requests and lets a test reach its pointer handling and
// its canvas.
class CountingLabelEffect : public TLabelEffect {
public:
    explicit CountingLabelEffect(QObject* owner = nullptr);

    void Repaint() override;
    void Invalidate() override;

    using TLabelEffect::MouseDown;
    using TLabelEffect::MouseMove;
    using TLabelEffect::MouseUp;

    TCanvas& ControlCanvas() { return Canvas(); }

    int repaints = 0;
    int invalidations = 0;
};

// Everything of the model that a test compares in one go.
struct LabelEffectState {
    int DepthHighlight = 1;
    int DepthShadow = 1;
    TEffectDirection DirectionHighlight = TLabelEffect::edUpLeft;
    TEffectDirection DirectionShadow = TLabelEffect::edDownRight;
    TColor ColourHighlight = clWhite;
    TColor ColourShadow = clBlack;
    TEffectStyle EffectStyle = TLabelEffect::esRaised;
    TColourScheme ColourScheme = TLabelEffect::csWindows;
    bool AsButton = false;
    TColor FontColour = clGray;
    TLabelEffect::TSchemeRow CustomRow{clWhite, clBlack, clGray};

    friend bool operator==(const LabelEffectState&, const LabelEffectState&) = default;
};

LabelEffectState StateOf(const TLabelEffect& label);
void PrintTo(const LabelEffectState& state, std::ostream* out);

// The invariants that hold whenever no setter runs; empty when all hold, else what failed.
std::string BrokenInvariants(const TLabelEffect& label);

// The operations that draw something, without clipping and measuring.
std::vector<quolmes::SurfaceOp> DrawingOperations(const quolmes::RecordingSurface& surface);
