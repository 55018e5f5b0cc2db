#include "quolmes/controls/LblEffct.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"

#include "support/QtBenchmarkRun.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace quolmes;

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

// One paint of the title as the paint cycle runs it: a painter of its own, clipped to the control,
// three copies. Turned, the text is centred in a square the width of the caption, so the control is
// made large enough to show all of it.
void BM_PaintTitle(benchmark::State& state, int angle, int width, int height)
{
    TLabelEffect label(nullptr);
    MakeAboutTitle(label, width, height);
    label.SetAngle(angle);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    for (auto _ : state) {
        QPainter painter(&image);
        QtSurface surface(painter);
        label.PaintTo(surface);
    }
}

// The anchor: the caption drawn three times with plain QPainter calls, in the same font, each in
// the label's rectangle at a copy's offset, on a painter per paint.
void BM_ThreePlainDrawTexts(benchmark::State& state)
{
    QImage image(121, 78, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(21);
    const QString caption = QString::fromUtf8(Title);
    const struct {
        int offset;
        Qt::GlobalColor colour;
    } copies[] = {{5, Qt::gray}, {1, Qt::black}, {0, Qt::yellow}};
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        for (const auto& copy : copies) {
            painter.setPen(copy.colour);
            painter.drawText(QRect(copy.offset, copy.offset, 121, 78), Qt::AlignLeft | Qt::TextWordWrap, caption);
        }
    }
}

BENCHMARK_CAPTURE(BM_PaintTitle, Straight121x78, 0, 121, 78)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintTitle, Turned30Degrees280x280, 30, 280, 280)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreePlainDrawTexts)->Unit(benchmark::kMicrosecond);

// Sets the runs against each other after the last one.
class RatioReporter : public TimesReporter {
public:
    void PrintRatios() const
    {
        const auto anchor = Times().find("BM_ThreePlainDrawTexts");
        if (anchor == Times().end())
            return;
        std::printf("\nagainst three plain drawText calls (%.1f us):\n", anchor->second);
        for (const auto& [name, time] : Times()) {
            if (name != anchor->first)
                std::printf("  %-40s %6.1f us  %5.2f\n", name.c_str(), time, time / anchor->second);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    const int status = RunQtBenchmarks(argc, argv, &reporter);
    if (status == 0)
        reporter.PrintRatios();
    return status;
}
