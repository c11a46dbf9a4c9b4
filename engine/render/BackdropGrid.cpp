/*
 * Approximates the backdrop with a grid of coloured vertices. BuildBackdropGrid has Build make
 * ever finer grids, each sampled from BackdropColor and measured against it, and stops at the
 * first whose worst error is within kTolerance. BackdropColor is the single source of the exact
 * colour, for vertices and checks alike.
 */
#include "engine/render/BackdropGrid.hpp"

#include "engine/render/BackgroundRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Gives 0 up to edge0 and 1 from edge1 on, with a flat slope at both ends. The edges must differ,
// since their difference is the divisor.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The grids tried, coarsest first: the vertical gradient needs more rows than columns.
constexpr std::array<std::pair<int, int>, 8> kSizes{
    {{4, 8}, {8, 16}, {12, 24}, {16, 32}, {24, 48}, {32, 64}, {48, 96}, {64, 128}}};

// The colour the two triangles of a cell give at (s, t) inside it, 0..1 from
// its bottom-left corner, split along the diagonal from top-left to bottom-right.
Color BetweenCorners(const Color& a, const Color& b, const Color& c, const Color& d, float s, float t) {
    // Linear over one triangle: x and y are the weights of the two corners next to base. At the
    // cell's centre, a cancels out and the result is halfway between b and c.
    const auto blend = [](const Color& base, const Color& toX, const Color& toY, float x, float y) {
        return Color(base.r + (toX.r - base.r) * x + (toY.r - base.r) * y,
                     base.g + (toX.g - base.g) * x + (toY.g - base.g) * y,
                     base.b + (toX.b - base.b) * x + (toY.b - base.b) * y, 1.0f);
    };
    if (s + t <= 1.0f) {
        return blend(a, b, c, s, t); // a bottom-left, b bottom-right, c top-left
    }
    // The upper triangle is measured back from d, hence the 1 - s and 1 - t, with c and b swapped
    // to match.
    return blend(d, c, b, 1.0f - s, 1.0f - t); // d top-right
}

float Distance(const Color& x, const Color& y) {
    return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)});
}

BackdropGrid Build(const BackgroundRenderer& backdrop, int width, int height, int columns, int rows,
                   float& worst) {
    BackdropGrid grid;
    grid.columns = columns;
    grid.rows = rows;
    const auto at = [&](float u, float v) { return BackdropColor(backdrop, {u, v}, width, height); };
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= columns; ++x) {
            const Vec2 uv(static_cast<float>(x) / static_cast<float>(columns),
                          static_cast<float>(y) / static_cast<float>(rows));
            grid.vertices.push_back({uv, at(uv.x, uv.y)});
        }
    }
    worst = 0.0f;
    // The cell's centre, the middles of its bottom and left edges, and a point inside each
    // triangle. Top and right edges are checked as the bottom and left of the neighbouring cells,
    // except along the viewport's border.
    constexpr std::array<std::pair<float, float>, 5> kChecks{
        {{0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.75f}}};
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const std::uint32_t a = static_cast<std::uint32_t>(y) * stride + static_cast<std::uint32_t>(x);
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + stride;
            const std::uint32_t d = c + 1;
            // With 4 columns the stride is 5, so cell (1, 2) has a = 11, b = 12, c = 16, d = 17
            // and gives 11, 16, 12 and 16, 17, 12. Both share the edge from b to c, the diagonal
            // BetweenCorners assumes; changing one without the other would make the measured error
            // wrong.
            grid.indices.insert(grid.indices.end(), {a, c, b, c, d, b});
            for (const auto& [s, t] : kChecks) {
                const Color drawn = BetweenCorners(grid.vertices[a].color, grid.vertices[b].color,
                                                   grid.vertices[c].color, grid.vertices[d].color, s, t);
                const Color exact = at((static_cast<float>(x) + s) / static_cast<float>(columns),
                                       (static_cast<float>(y) + t) / static_cast<float>(rows));
                worst = std::max(worst, Distance(drawn, exact));
            }
        }
    }
    return grid;
}

} // namespace

Color BackdropColor(const BackgroundRenderer& backdrop, Vec2 uv, int width, int height) {
    if (backdrop.picture) {
        Color c = backdrop.picture->GetPixelBilinear(uv.x, uv.y);
        c.a = 1.0f;
        return c;
    }
    // A soft vertical gradient, a gentle light behind the object, darker corners.
    const float t = SmoothStep(0.0f, 1.0f, uv.y);
    Color c = Color::Lerp(backdrop.bottomColor, backdrop.topColor, t);
    // Distances are in viewport heights, so the glow stays round: at 540x960 the full width counts
    // as 0.5625.
    const Vec2 aspect(static_cast<float>(width) / static_cast<float>(std::max(height, 1)), 1.0f);
    const float d = glm::length((uv - Vec2(0.5f, 0.55f)) * aspect);
    const float glow = backdrop.glow * (1.0f - SmoothStep(0.0f, 0.55f, d));
    // Darkens by at most 18%. At 540x960 a corner lies about 0.80 from the centre after the 1.4
    // factor, which gives a shade of about 0.90.
    const float shade =
        1.0f - 0.18f * SmoothStep(0.45f, 1.1f, glm::length((uv - Vec2(0.5f)) * aspect * 1.4f));
    return {(c.r + glow) * shade, (c.g + glow) * shade, (c.b + glow) * shade, 1.0f};
}

BackdropGrid BuildBackdropGrid(const BackgroundRenderer& backdrop, int width, int height) {
    BackdropGrid grid;
    for (const auto& [columns, rows] : kSizes) {
        float worst = 0.0f;
        // Each try replaces the last, so the finest grid remains when none is within tolerance.
        grid = Build(backdrop, width, height, columns, rows, worst);
        if (worst <= BackdropGrid::kTolerance) {
            break;
        }
    }
    return grid;
}

} // namespace engine
