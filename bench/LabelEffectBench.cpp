#include "support/ImageCanvas.h"

#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TCanvas.h"
#include "quolmes/toolkit/text/TextLayout_p.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr char Title[] = "What would your Quolmes say?";

// The About box's title as its stored layout leaves it.
void MakeAboutTitle(TLabelEffect& label, int width, int height)
{
    label.SetBounds(0, 0, width, height);
    label.SetDepthShadow(5);
    label.SetDirectionHighlight(TLabelEffect::edDownRight);
    label.SetColourHighlight(clBlack);
    label.SetColourShadow(clGray);
    label.SetCaption(Title);
    label.Font()->SetColor(clYellow);
    label.Font()->SetHeight(-21);
}

// One paint of the title, as the paint cycle runs it: clipped to the control, three copies.
// Turned, the text is centred in a square the width of the caption, so the control is made large
// enough to show all of it.
void BM_PaintTitle(benchmark::State& state, int angle, int width, int height)
{
    TLabelEffect label(nullptr);
    MakeAboutTitle(label, width, height);
    label.SetAngle(angle);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    QtSurface surface(image);
    for (auto _ : state)
        label.PaintTo(surface);
}

// A single DrawText of the same caption in the same font and rectangle, to set the paints against.
void BM_PlainDrawText(benchmark::State& state)
{
    ImageCanvas target(121, 78, QColor(Qt::lightGray).rgb());
    target.Draw([&](TCanvas& canvas) {
        canvas.Font().SetName("Times New Roman");
        canvas.Font().SetHeight(-21);
        canvas.Font().SetColor(clYellow);
        canvas.Brush().Style = bsClear;
        for (auto _ : state) {
            TRect rect{0, 0, 121, 78};
            canvas.DrawText(rect, Title, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS);
        }
    });
}

BENCHMARK_CAPTURE(BM_PaintTitle, Straight121x78, 0, 121, 78)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintTitle, Turned30Degrees280x280, 30, 280, 280)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDrawText)->Unit(benchmark::kMicrosecond);

} // namespace
