// The span rasteriser's general path: what a surface hands it when the shapes make neither stripes
// nor a stack of circles that covers the area. Each case writes one area of pixels per iteration.
#include "quolmes/toolkit/graphics/SpanRasterizer_p.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace quolmes;

namespace {

struct Area {
    const char* name;
    int width, height, bands;
};

// The main window's panel and a full-HD screen, with the most bands a gradient draws on each.
constexpr Area Areas[] = {{"182x211", 182, 211, 66}, {"1920x1080", 1920, 1080, 255}};

std::uint32_t Band(int band)
{
    return 0xFF000000u | static_cast<std::uint32_t>(band) * 0x010203u;
}

// A circular gradient inside the area over a fill of all of it: the circles nest, but the largest
// leaves the corners to the fill, so the row pieces grow one covered run.
SpanRasterizer Rings(const Area& area)
{
    SpanRasterizer shapes;
    shapes.AddRect(TRect{0, 0, area.width, area.height}, 0xFFFFFFFFu);
    const int diameter = std::min(area.width, area.height);
    const int cx = area.width / 2;
    const int cy = area.height / 2;
    for (int band = 0; band < area.bands; ++band) {
        const int d = diameter - band * diameter / area.bands;
        shapes.AddEllipse(TRect{cx - d / 2, cy - d / 2, cx - d / 2 + d, cy - d / 2 + d}, Band(band));
    }
    return shapes;
}

// Small ellipses and rectangles side by side in a grid over a fill: the rows hold runs apart from
// each other.
SpanRasterizer Scattered(const Area& area)
{
    SpanRasterizer shapes;
    shapes.AddRect(TRect{0, 0, area.width, area.height}, 0xFFFFFFFFu);
    const int cell = std::max(area.width, area.height) / 16;
    int band = 0;
    for (int y = 0; y + cell <= area.height; y += cell) {
        for (int x = 0; x + cell <= area.width; x += cell) {
            const TRect box{x + 1, y + 1, x + cell - 1, y + cell - 1};
            if (++band % 2 == 0)
                shapes.AddEllipse(box, Band(band));
            else
                shapes.AddRect(box, Band(band));
        }
    }
    return shapes;
}

// Horizontal bands crossed by vertical ones of half the height: rectangles only, whose rows repeat
// between their edges.
SpanRasterizer Crossed(const Area& area)
{
    SpanRasterizer shapes;
    for (int band = 0; band < area.bands; ++band)
        shapes.AddRect(
            TRect{0, band * area.height / area.bands, area.width, (band + 1) * area.height / area.bands}, Band(band));
    for (int band = 0; band < area.bands; ++band)
        shapes.AddRect(TRect{band * area.width / area.bands, area.height / 4, (band + 1) * area.width / area.bands,
                           area.height * 3 / 4},
            Band(area.bands - band));
    return shapes;
}

void BM_Rasterize(benchmark::State& state, Area area, SpanRasterizer (*make)(const Area&))
{
    const SpanRasterizer shapes = make(area);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    const TRect whole{0, 0, area.width, area.height};
    for (auto _ : state) {
        benchmark::DoNotOptimize(shapes.Rasterize(whole, pixels.data(), area.width));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * area.width * area.height);
    state.SetLabel("items = pixels");
}

[[maybe_unused]] const bool registered = [] {
    const struct {
        const char* name;
        SpanRasterizer (*make)(const Area&);
    } cases[] = {{"Rings", Rings}, {"Scattered", Scattered}, {"Crossed", Crossed}};
    for (const Area& area : Areas) {
        for (const auto& shapes : cases) {
            const std::string name = std::string("Rasterize/") + area.name + "/" + shapes.name;
            benchmark::RegisterBenchmark(name.c_str(), BM_Rasterize, area, shapes.make)->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
