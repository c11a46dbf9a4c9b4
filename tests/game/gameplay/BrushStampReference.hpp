#pragma once

#include "engine/render/Color.hpp"
#include "engine/render/Texture2D.hpp"

#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace spritz::test {

// The brush stamp in its plain form, the yardstick of the real one: copy the
// whole mask, walk the brush square with every check written out, write the
// whole array back and upload all of it.
inline int WholeMaskStamp(engine::Texture2D& tex, std::span<const engine::Color32> target, int cx, int cy,
                          int r, float softEdge, const engine::Color& col) {
    std::vector<engine::Color32> pixels = tex.GetPixels32();
    const int w = tex.width();
    const int h = tex.height();
    int counted = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const int d2 = dx * dx + dy * dy;
            const int x = cx + dx;
            const int y = cy + dy;
            if (d2 > r * r || y < 0 || x < 0 || y >= h || x >= w ||
                pixels[static_cast<std::size_t>(x + y * w)].a == 0) {
                continue;
            }
            const float edge = static_cast<float>(r * r) * (1.0f - softEdge);
            const float f = edge >= static_cast<float>(d2)
                                ? 0.0f
                                : (static_cast<float>(d2) - edge) / (static_cast<float>(r * r) * softEdge);
            const auto index = static_cast<std::size_t>(x + y * w);
            pixels[index] = engine::Color32::FromColor({col.r, col.g, col.b, f});
            const engine::Color32 t = target[index];
            if (t.r == 255 && t.g == 255 && t.b == 255 &&
                std::fabs(f) < 8.0f * std::numeric_limits<float>::denorm_min()) {
                ++counted;
            }
        }
    }
    tex.SetPixels32(pixels);
    tex.Apply();
    return counted;
}

} // namespace spritz::test
