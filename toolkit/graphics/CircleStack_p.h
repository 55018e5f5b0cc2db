#pragma once

#include "quolmes/toolkit/base/TRect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace quolmes {

// What the row loop reads of a stack.
struct CircleStackView;

// Filled circles drawn one over the other about one centre, the largest first, as the bands of a
// circular gradient are, written at once: on each row the circles that reach it give nested
// column intervals, so the row splits into at most two pieces per circle, each written once in the
// colour of the innermost circle covering it. A row whose intervals do not nest is painted circle
// by circle, last drawn first. The pixels are those of the circles drawn one by one: a circle
// covers exactly the pixels whose centres lie inside or on it.
//
// A circle of diameter d whose box starts at Left and Top has its doubled centre at
// (2 Left + d, 2 Top + d); the circles of a stack share that centre up to the half pixel an odd
// diameter adds in both directions.
class CircleStack {
public:
    // Whether a circle in box may be drawn next over the stack.
    bool Continues(const TRect& box) const;
    // Starts a new stack with box when it does not continue this one.
    void Add(const TRect& box, std::uint32_t pixel);
    void Clear();
    std::size_t Size() const { return diameters_.size(); }

    // The instruction sets the row loops are compiled for. The widest the processor runs is used;
    // tests pick each one in turn.
    enum class Form { Avx512, Avx2, Baseline };
    static bool Runs(Form form);
    // Uses form from now on, or the widest the processor runs where it runs not form.
    static void Use(Form form);

    // Whether the first circle covers every pixel of area.
    bool CoversArea(const TRect& area) const;

    // Writes the pixels the circles cover inside area, as SpanRasterizer::Rasterize does.
    bool Rasterize(
        const TRect& area, std::uint32_t* topLeft, std::ptrdiff_t stride, std::optional<std::uint32_t> uncovered) const;

private:
    CircleStackView View() const;

    // The doubled centre less the half pixel of an odd diameter, shared by every circle.
    std::int32_t centreX_ = 0;
    std::int32_t centreY_ = 0;
    // Per circle, in drawing order: the diameter, its square, the doubled centre and the pixel.
    std::vector<std::int32_t> diameters_;
    std::vector<std::int32_t> squares_;
    std::vector<std::int32_t> sumsX_;
    std::vector<std::int32_t> sumsY_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace quolmes
