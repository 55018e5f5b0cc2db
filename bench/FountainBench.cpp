#include "support/ImageCanvas.h"

#include "quolmes/controls/FountainFill.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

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

void SetPixels(benchmark::State& state, const Area& area)
{
    state.SetItemsProcessed(state.iterations() * area.width * area.height);
    state.SetLabel("items = pixels");
}

// One paint of the gradient as the control makes it: with its palette, off screen or directly.
// The canvas is bound to a Qt surface over an image of the area's size, as a paint event binds the
// control's canvas.
void BM_PaintFountain(benchmark::State& state, Area area, TFountainStyle style, bool drawOnScreen)
{
    ImageCanvas target(area.width, area.height);
    const HPALETTE palette = CreateFountainPalette(clBlack, clBtnFace, area.steps);
    target.Draw([&](TCanvas& canvas) {
        for (auto _ : state)
            PaintFountain(
                canvas, clBlack, clBtnFace, area.steps, style, area.width, area.height, palette, drawOnScreen);
    });
    DeleteObject(palette);
    SetPixels(state, area);
}

// The cost of touching every pixel of the area once, to set the figures above against.
void BM_PlainFill(benchmark::State& state, Area area)
{
    ImageCanvas target(area.width, area.height);
    target.Draw([&](TCanvas& canvas) {
        canvas.Brush().Color = clBtnFace;
        for (auto _ : state)
            canvas.FillRect(TRect{0, 0, area.width, area.height});
    });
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

// The benchmarks are named after their areas, so they are registered before the shared main runs.
[[maybe_unused]] const bool registered = [] {
    RegisterAll();
    return true;
}();

} // namespace
