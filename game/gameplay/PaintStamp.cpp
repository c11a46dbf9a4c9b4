#include "game/gameplay/PaintStamp.hpp"

#include "game/gameplay/BrushStamp.hpp"

#include <algorithm>

namespace spritz {
namespace {

int Wrap(int value, int size) {
    const int wrapped = value % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

// The brush's rows or columns [from, from + count) wrapped into [0, size):
// at most two runs, each given as its start inside the texture.
struct Runs {
    int start[2] = {0, 0};
    int length[2] = {0, 0};
    int count = 0;
};

Runs WrappedRuns(int from, int count, int size) {
    Runs runs;
    count = std::min(count, size);
    const int start = Wrap(from, size);
    const int first = std::min(count, size - start);
    runs.start[0] = start;
    runs.length[0] = first;
    runs.count = 1;
    if (first < count) {
        runs.start[1] = 0;
        runs.length[1] = count - first;
        runs.count = 2;
    }
    return runs;
}

} // namespace

float PaintStrength(int d2, int r2, float softEdge) {
    const float squaredRadius = static_cast<float>(r2);
    const float squaredDistance = static_cast<float>(d2);
    if ((1.0f - softEdge) * squaredRadius >= squaredDistance) {
        return 1.0f;
    }
    return (squaredRadius - squaredDistance) / (softEdge * squaredRadius);
}

engine::Color BlendPaint(const engine::Color& old, const engine::Color& color, float s) {
    const float keep = 1.0f - s;
    return {color.r * s + old.r * keep, color.g * s + old.g * keep, color.b * s + old.b * keep,
            s + old.a * keep};
}

int StampPaint(engine::Texture2D& layer, std::span<engine::Color32> target, int cx, int cy, int radius,
               float softEdge, const engine::Color& color) {
    if (radius < 0) {
        return 0;
    }
    const int w = layer.width();
    const int h = layer.height();
    const bool countDirt = target.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const int r2 = radius * radius;
    const int side = 2 * radius + 1;
    // A brush as large as the layer would paint a texel twice in one stamp;
    // the level loader refuses such brushes, and here each texel is painted
    // at most once: the runs never overlap.
    const Runs rows = WrappedRuns(cy - radius, side, h);
    const Runs columns = WrappedRuns(cx - radius, side, w);
    int counted = 0;
    for (int ry = 0; ry < rows.count; ++ry) {
        for (int rx = 0; rx < columns.count; ++rx) {
            const engine::RectInt block{columns.start[rx], rows.start[ry], columns.length[rx],
                                        rows.length[ry]};
            std::span<engine::Color32> pixels = layer.EditPixels(block);
            // Offsets of this block's first texel from the brush centre.
            const int dx0 = (rx == 0 ? 0 : columns.length[0]) - radius;
            const int dy0 = (ry == 0 ? 0 : rows.length[0]) - radius;
            for (int j = 0; j < block.height; ++j) {
                const int dy = dy0 + j;
                const int y = block.y + j;
                for (int i = 0; i < block.width; ++i) {
                    const int dx = dx0 + i;
                    const int d2 = dx * dx + dy * dy;
                    if (d2 > r2) {
                        continue;
                    }
                    const std::size_t index = static_cast<std::size_t>(block.x + i) +
                                              static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
                    const float s = PaintStrength(d2, r2, softEdge);
                    engine::Color32& pixel = pixels[index];
                    pixel = engine::Color32::FromColor(BlendPaint(pixel.ToColor(), color, s));
                    if (countDirt && s >= kPaintCoveredStrength && IsDirtPixel(target[index])) {
                        target[index].r = 0;
                        ++counted;
                    }
                }
            }
        }
    }
    layer.Apply();
    return counted;
}

} // namespace spritz
