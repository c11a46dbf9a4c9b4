/*
 * Paints a round brush into a mask and reports how much dirt its hard core removed. StampBrush
 * clips the brush's square to the mask, walks the pixels of the disc and writes each one's edge
 * factor as its alpha. Alpha 0 marks a pixel as done, which later stamps rely on to pass over it.
 */
#include "game/gameplay/BrushStamp.hpp"

#include <cmath>
#include <limits>

namespace spritz {
namespace {

// The edge factor is tested against zero with a tolerance of eight of the
// smallest positive floats: in effect exactly zero, the hard core only.
bool IsHardCore(float factor) {
    return std::fabs(factor) < 8.0f * std::numeric_limits<float>::denorm_min();
}

} // namespace

// With r2 = 100 and softEdge 0.5 the core ends at 50, so d2 = 75 gives 25 / 50 = 0.5. With
// softEdge 0 the core reaches r2, and distances within the disc return before the division by
// zero.
float BrushEdgeFactor(int d2, int r2, float softEdge) {
    const float squaredRadius = static_cast<float>(r2);
    const float edge = squaredRadius * (1.0f - softEdge);
    const float squaredDistance = static_cast<float>(d2);
    if (edge >= squaredDistance) {
        return 0.0f;
    }
    return (squaredDistance - edge) / (squaredRadius * softEdge);
}

int StampBrush(engine::Texture2D& mask, std::span<const engine::Color32> target, int cx, int cy, int radius,
               float softEdge, const engine::Color& color) {
    if (radius < 0) {
        return 0;
    }
    // Radius 0 still makes a square of one pixel, which counts as hard core.
    const engine::RectInt square{cx - radius, cy - radius, 2 * radius + 1, 2 * radius + 1};
    const engine::RectInt inside = engine::RectInt::Intersect(square, mask.bounds());
    if (inside.empty()) {
        return 0;
    }
    const int w = mask.width();
    // Also guards the read of target[index] below, which uses the mask's index.
    const bool countDirt =
        target.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(mask.height());
    const int r2 = radius * radius;
    const std::uint8_t red = engine::Color32::ToByte(color.r);
    const std::uint8_t green = engine::Color32::ToByte(color.g);
    const std::uint8_t blue = engine::Color32::ToByte(color.b);

    std::span<engine::Color32> pixels = mask.EditPixels(inside);
    int counted = 0;
    for (int y = inside.y; y < inside.yMax(); ++y) {
        const int dy = y - cy;
        for (int x = inside.x; x < inside.xMax(); ++x) {
            const int dx = x - cx;
            const int d2 = dx * dx + dy * dy;
            if (d2 > r2) {
                continue;
            }
            // Indexes by the full mask width, not the clipped square's.
            const std::size_t index =
                static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            engine::Color32& pixel = pixels[index];
            if (pixel.a == 0) {
                continue;
            }
            const float factor = BrushEdgeFactor(d2, r2, softEdge);
            // The new alpha replaces the old one; the two are not blended.
            pixel = {red, green, blue, engine::Color32::ToByte(factor)};
            if (countDirt && IsHardCore(factor) && IsDirtPixel(target[index])) {
                ++counted;
            }
        }
    }
    mask.Apply();
    return counted;
}

} // namespace spritz
