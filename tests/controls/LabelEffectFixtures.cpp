#include "LabelEffectFixtures.h"

#include <cmath>
#include <ostream>

using namespace quolmes;

CountingLabelEffect::CountingLabelEffect(QObject* owner)
    : TLabelEffect(owner)
{
}

void CountingLabelEffect::Repaint()
{
    ++repaints;
    TLabelEffect::Repaint();
}

void CountingLabelEffect::Invalidate()
{
    ++invalidations;
    TLabelEffect::Invalidate();
}

LabelEffectState StateOf(const TLabelEffect& label)
{
    return LabelEffectState{label.DepthHighlight(), label.DepthShadow(), label.DirectionHighlight(),
        label.DirectionShadow(), label.ColourHighlight(), label.ColourShadow(), label.EffectStyle(),
        label.ColourScheme(), label.AsButton(), label.Font()->Color(), label.SchemeColours(TLabelEffect::csCustom)};
}

void PrintTo(const LabelEffectState& state, std::ostream* out)
{
    *out << std::hex << "depths " << state.DepthHighlight << "/" << state.DepthShadow << ", directions "
         << int{state.DirectionHighlight} << "/" << int{state.DirectionShadow} << ", colours 0x"
         << state.ColourHighlight << "/0x" << state.ColourShadow << ", style " << int{state.EffectStyle} << ", scheme "
         << int{state.ColourScheme} << ", button " << state.AsButton << ", font 0x" << state.FontColour
         << ", custom row 0x" << state.CustomRow.Highlight << "/0x" << state.CustomRow.Shadow << "/0x"
         << state.CustomRow.Text << std::dec;
}

std::string BrokenInvariants(const TLabelEffect& label)
{
    std::string broken;
    const TLabelEffect::TSchemeRow& custom = label.SchemeColours(TLabelEffect::csCustom);
    if (custom.Highlight != label.ColourHighlight() || custom.Shadow != label.ColourShadow())
        broken += "the custom row does not hold the colours; ";
    if (label.AsButton() && label.EffectStyle() != TLabelEffect::esRaised &&
        label.EffectStyle() != TLabelEffect::esSunken)
        broken += "a button that is neither raised nor sunken; ";
    const long double argument =
        static_cast<long double>(label.Angle()) * static_cast<long double>(0.017453292519943295);
    if (label.AngleCos() != static_cast<double>(std::cos(argument)) ||
        label.AngleSin() != static_cast<double>(std::sin(argument)))
        broken += "the cosine and sine do not belong to the angle; ";
    if (label.ApplyingStyle() || label.ApplyingScheme())
        broken += "a cascade flag is still set; ";
    return broken;
}

std::vector<SurfaceOp> DrawingOperations(const RecordingSurface& surface)
{
    std::vector<SurfaceOp> drawing;
    for (const SurfaceOp& op : surface.Operations()) {
        if (!std::holds_alternative<IntersectClipRectOp>(op) && !std::holds_alternative<TextExtentOp>(op))
            drawing.push_back(op);
    }
    return drawing;
}
