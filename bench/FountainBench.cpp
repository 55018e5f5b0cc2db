#include "quolmes/controls/FountainFill.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Area {
    const char* name;
    std::int16_t width, height, steps;
};

// The main window's panel and a full-HD screen with the most bands.
constexpr Area Areas[] = {{"182x211", 182, 211, 66}, {"1920x1080", 1920, 1080, 255}};

const char* StyleName(TFountainStyle style)
{
    static const char* const names[] = {"Horizontal", "Vertical", "Circular"};
    return names[style];
}

// A canvas bound to a Qt surface over an image of the area's size, as a paint event would bind
// the control's canvas.
class ImageCanvas {
public:
    explicit ImageCanvas(const Area& area)
        : image_(area.width, area.height, QImage::Format_RGB32)
        , surface_(image_)
    {
        canvas_.SetSurface(&surface_);
    }
    ~ImageCanvas() { canvas_.SetSurface(nullptr); }

    TCanvas& Canvas() { return canvas_; }

private:
    QImage image_;
    QtSurface surface_;
    TCanvas canvas_;
};

void SetPixels(benchmark::State& state, const Area& area)
{
    state.SetItemsProcessed(state.iterations() * area.width * area.height);
    state.SetLabel("items = pixels");
}

// One paint of the gradient as the control makes it: with its palette, off screen or directly.
void BM_PaintFountain(benchmark::State& state, Area area, TFountainStyle style, bool drawOnScreen)
{
    ImageCanvas target(area);
    const HPALETTE palette = CreateFountainPalette(clBlack, clBtnFace, area.steps);
    for (auto _ : state)
        PaintFountain(
            target.Canvas(), clBlack, clBtnFace, area.steps, style, area.width, area.height, palette, drawOnScreen);
    DeleteObject(palette);
    SetPixels(state, area);
}

// The cost of touching every pixel of the area once, to set the figures above against.
void BM_PlainFill(benchmark::State& state, Area area)
{
    ImageCanvas target(area);
    target.Canvas().Brush().Color = clBtnFace;
    for (auto _ : state)
        target.Canvas().FillRect(TRect{0, 0, area.width, area.height});
    SetPixels(state, area);
}

void RegisterAll()
{
    for (const Area& area : Areas) {
        for (const TFountainStyle style :
            {TFountainFill::fsHorizontal, TFountainFill::fsVertical, TFountainFill::fsCircular}) {
            for (const bool drawOnScreen : {false, true}) {
                const std::string name = std::string("PaintFountain/") + area.name + "/" + std::to_string(area.steps) +
                    "bands/" + StyleName(style) + "/" + (drawOnScreen ? "Direct" : "OffScreen");
                benchmark::RegisterBenchmark(name.c_str(), BM_PaintFountain, area, style, drawOnScreen)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
        const std::string name = std::string("PlainFill/") + area.name;
        benchmark::RegisterBenchmark(name.c_str(), BM_PlainFill, area)->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Qt runs on its offscreen platform, so the figures need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
