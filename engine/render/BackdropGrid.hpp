#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"

#include <cstdint>
#include <vector>

namespace engine {

class BackgroundRenderer;

// The backdrop as a grid of coloured vertices over the viewport: drawn with
// no texture read, it costs a pixel about what a flat fill does, where a
// full-screen shader or copy costs two to three times that on a software
// rasteriser. The grid is as coarse as keeps every colour within kTolerance
// of the exact backdrop (the gradient's formula, or the picture's bilinear
// sample) between its vertices.
struct BackdropGrid {
    // At most this far (of 1, per channel) from the exact colour anywhere
    // between the vertices checked.
    static constexpr float kTolerance = 1.0f / 255.0f;

    struct Vertex {
        Vec2 uv; // (0, 0) the viewport's bottom-left corner, (1, 1) its top-right
        Color color;
    };

    int columns = 0;
    int rows = 0;
    // (columns + 1) x (rows + 1), row after row from the bottom.
    std::vector<Vertex> vertices;
    // Two triangles a cell, clockwise as the viewport shows them.
    std::vector<std::uint32_t> indices;
};

// The exact colour of the backdrop at uv of a viewport of `width` x `height`.
Color BackdropColor(const BackgroundRenderer& backdrop, Vec2 uv, int width, int height);

// The coarsest grid of a few tried that keeps within the tolerance (else the finest).
BackdropGrid BuildBackdropGrid(const BackgroundRenderer& backdrop, int width, int height);

} // namespace engine
