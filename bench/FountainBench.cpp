#include "quolmes/controls/FountainFill.h"
#include "quolmes/toolkit/graphics/BatchingSurface_p.h"
#include "quolmes/toolkit/graphics/QtSurface_p.h"
#include "quolmes/toolkit/graphics/TCanvas.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace quolmes;

namespace {

struct Area {
    const char* name;
    std::int16_t width, height, steps;
};

// The main window's panel and a full-HD screen with the most bands.
constexpr Area Areas[] = {{"182x211", 182, 211, 66}, {"1920x1080", 1920, 1080, 255}};

struct Goal {
    TFountainStyle style;
    // The most a paint may cost, as a multiple of one plain fill of the same rectangle, drawn
    // directly, and through the off-screen bitmap on the small area (0: none set).
    double smallArea, largeArea, smallOffScreen;
};

constexpr Goal Goals[] = {
    {TFountainFill::fsHorizontal, 2, 1.2, 2},
    {TFountainFill::fsVertical, 2, 1.2, 2},
    {TFountainFill::fsCircular, 5, 3, 0},
};

const char* StyleName(TFountainStyle style)
{
    static const char* const names[] = {"Horizontal", "Vertical", "Circular"};
    return names[style];
}

// An image of the area's size with a painter kept on it, as a window's backing store keeps its
// pixels; each paint binds a canvas to a batching surface over the painter for its own length, as
// the paint cycle does, so that whatever the surface holds back is drawn within the paint.
class Target {
public:
    explicit Target(const Area& area)
        : image_(area.width, area.height, QImage::Format_RGB32)
    {
        image_.fill(Qt::white);
        painter_.begin(&image_);
    }

    template <typename Drawing>
    void Paint(Drawing drawing)
    {
        QtSurface device(painter_);
        BatchingSurface surface(device);
        canvas_.SetSurface(&surface);
        drawing(canvas_);
        surface.Flush();
        canvas_.SetSurface(nullptr);
    }

    // Qt's own fill on the kept painter, without a surface: the floor under every paint above.
    void QtFill(const Area& area) { painter_.fillRect(QRect(0, 0, area.width, area.height), QColor(192, 192, 192)); }

private:
    QImage image_;
    QPainter painter_;
    // A control keeps its canvas; only the surface is made for each paint.
    TCanvas canvas_;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// One paint of the gradient as the control makes it, with its palette, off screen or directly,
// each one paired with its anchor: a plain fill of the same rectangle on the same kind of surface,
// made for its paint as the gradient's is, timed in the same iteration, so that the ratio compares
// the two under the same load. The anchor is timed after an untimed fill of its own, as it runs
// in a loop of fills: right after a gradient it finds the caches holding the gradient's work and
// runs up to twice as slow. Qt's bare fill on the same painter is timed beside them for reference.
void BM_PaintFountain(benchmark::State& state, Area area, Goal goal, bool drawOnScreen)
{
    Target target(area);
    const HPALETTE palette = CreateFountainPalette(clBlack, clBtnFace, area.steps);
    double anchor = 0;
    double paint = 0;
    double qtFill = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        target.Paint([&](TCanvas& canvas) {
            PaintFountain(
                canvas, clBlack, clBtnFace, area.steps, goal.style, area.width, area.height, palette, drawOnScreen);
        });
        const Clock::time_point painted = Clock::now();
        const auto plainFill = [&](TCanvas& canvas) {
            canvas.Brush().Color = clBtnFace;
            canvas.FillRect(TRect{0, 0, area.width, area.height});
        };
        target.Paint(plainFill);
        const Clock::time_point anchorStart = Clock::now();
        target.Paint(plainFill);
        const Clock::time_point filled = Clock::now();
        target.QtFill(area);
        const Clock::time_point qtFilled = Clock::now();
        paint += Seconds(painted - start);
        anchor += Seconds(filled - anchorStart);
        qtFill += Seconds(qtFilled - filled);
        state.SetIterationTime(Seconds(painted - start));
    }
    DeleteObject(palette);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["anchor_us"] = iterations > 0 ? anchor / iterations * 1e6 : 0;
    state.counters["ratio"] = anchor > 0 ? paint / anchor : 0;
    state.counters["qtfill_us"] = iterations > 0 ? qtFill / iterations * 1e6 : 0;
    state.counters["ratio_qtfill"] = qtFill > 0 ? paint / qtFill : 0;
    const bool large = area.width * area.height > 100'000;
    state.counters["goal"] =
        drawOnScreen ? (large ? goal.largeArea : goal.smallArea) : (large ? 0 : goal.smallOffScreen);
    state.SetItemsProcessed(state.iterations() * area.width * area.height);
    state.SetLabel("items = pixels; anchor = one plain fill");
}

void RegisterAll()
{
    for (const Area& area : Areas) {
        for (const Goal& goal : Goals) {
            for (const bool drawOnScreen : {false, true}) {
                const std::string name = std::string("PaintFountain/") + area.name + "/" + std::to_string(area.steps) +
                    "bands/" + StyleName(goal.style) + "/" + (drawOnScreen ? "Direct" : "OffScreen");
                benchmark::RegisterBenchmark(name.c_str(), BM_PaintFountain, area, goal, drawOnScreen)
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
}

// The benchmarks are named after their areas, so they are registered before the shared main runs.
[[maybe_unused]] const bool registered = [] {
    RegisterAll();
    return true;
}();

} // namespace
