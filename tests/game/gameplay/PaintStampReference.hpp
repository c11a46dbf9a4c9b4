#pragma once

#include "engine/render/Color.hpp"
#include "engine/render/Texture2D.hpp"

#include <span>
#include <vector>

namespace spritz::test {

// The paint stamp in its plain form, the yardstick of the real one: the whole
// layer copied as floating-point colours, the disc walked with every step
// written out (wrapping once at each edge), the whole layer written back and
// uploaded. A texel counts when it is dirt (red, green and blue all 255) and
// covered at least 0.99; its red byte is then cleared.
inline int WholeLayerPaint(engine::Texture2D& tex, std::span<engine::Color32> target, int cx, int cy, int r,
                           float softEdge, const engine::Color& col) {
    std::vector<engine::Color> pixels = tex.GetPixels();
    const int w = tex.width();
    const int h = tex.height();
    int counted = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 > r * r) {
                continue;
            }
            int y = cy + dy;
            if (y < 0) {
                y += h;
            }
            if (y >= h) {
                y -= h;
            }
            int x = cx + dx;
            if (x < 0) {
                x += w;
            }
            if (x >= w) {
                x -= w;
            }
            const float r2 = static_cast<float>(r * r);
            const float s = (1.0f - softEdge) * r2 >= static_cast<float>(d2)
                                ? 1.0f
                                : (r2 - static_cast<float>(d2)) / (softEdge * r2);
            const auto index = static_cast<std::size_t>(x + y * w);
            const engine::Color old = pixels[index];
            pixels[index] = {col.r * s + old.r * (1.0f - s), col.g * s + old.g * (1.0f - s),
                             col.b * s + old.b * (1.0f - s), s + old.a * (1.0f - s)};
            engine::Color32& t = target[index];
            if (s >= 0.99f && t.r == 255 && t.g == 255 && t.b == 255) {
                t.r = 0;
                ++counted;
            }
        }
    }
    tex.SetPixels(pixels);
    tex.Apply();
    return counted;
}

} // namespace spritz::test
