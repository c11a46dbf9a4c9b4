/*
 * Finds the mask that governs a graphic and crops quads to a rectangle. The search climbs the
 * Transform chain from the graphic. The crop works in place on a flat vertex list, four corners to
 * a quad, and keeps no state between calls: quads outside the area are squeezed out, and upright
 * ones get new corners interpolated from the old.
 */
#include "engine/ui/RectMask.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

#include <algorithm>

namespace engine {

namespace {

// Corners in the mesh's order: bottom left, bottom right, top left, top right.
bool Upright(const SpriteVertex* q) {
    // The strict comparisons also turn down mirrored and zero-sized quads, so Clip never divides
    // by a zero width or height.
    return q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y &&
           q[0].position.x == q[2].position.x && q[1].position.x == q[3].position.x &&
           q[0].position.x < q[1].position.x && q[0].position.y < q[2].position.y;
}

SpriteVertex Mix(const SpriteVertex& a, const SpriteVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
            Color{a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                  a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t}};
}

} // namespace

const RectMask* RectMask::Over(const Graphic& graphic) {
    for (const Transform* at = &graphic.transform(); at != nullptr; at = at->parent()) {
        // A disabled mask does not end the search, and the first enabled one does: nested masks
        // are not intersected.
        if (const auto* mask = at->gameObject().GetComponent<RectMask>();
            mask != nullptr && mask->enabled()) {
            return mask;
        }
    }
    return nullptr;
}

void RectMask::Clip(std::vector<SpriteVertex>& quads, const UiRect& area) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 3 < quads.size(); i += 4) {
        SpriteVertex q[4] = {quads[i], quads[i + 1], quads[i + 2], quads[i + 3]};
        float low[2] = {q[0].position.x, q[0].position.y};
        float high[2] = {q[0].position.x, q[0].position.y};
        for (const SpriteVertex& v : q) {
            low[0] = std::min(low[0], v.position.x);
            low[1] = std::min(low[1], v.position.y);
            high[0] = std::max(high[0], v.position.x);
            high[1] = std::max(high[1], v.position.y);
        }
        if (high[0] <= area.x || low[0] >= area.max().x || high[1] <= area.y || low[1] >= area.max().y) {
            continue; // wholly outside
        }
        if (Upright(q)) {
            const float width = q[1].position.x - q[0].position.x;
            const float height = q[2].position.y - q[0].position.y;
            // Cuts as fractions of the quad: with x from 0 to 100 and an area from 25 to 75, left
            // is 0.25 and right 0.75, so a u running from 0 to 1 now runs from 0.25 to 0.75.
            const float left = std::max(0.0f, (area.x - q[0].position.x) / width);
            const float right = std::min(1.0f, (area.max().x - q[0].position.x) / width);
            const float bottom = std::max(0.0f, (area.y - q[0].position.y) / height);
            const float top = std::min(1.0f, (area.max().y - q[0].position.y) / height);
            // Both rows are taken before q is overwritten, as each new corner blends all four old
            // ones.
            const SpriteVertex lowRow[2] = {Mix(q[0], q[1], left), Mix(q[0], q[1], right)};
            const SpriteVertex highRow[2] = {Mix(q[2], q[3], left), Mix(q[2], q[3], right)};
            q[0] = Mix(lowRow[0], highRow[0], bottom);
            q[1] = Mix(lowRow[1], highRow[1], bottom);
            q[2] = Mix(lowRow[0], highRow[0], top);
            q[3] = Mix(lowRow[1], highRow[1], top);
        }
        // kept never exceeds i, so no unread quad is overwritten.
        std::copy_n(q, 4, quads.begin() + static_cast<std::ptrdiff_t>(kept));
        kept += 4;
    }
    quads.resize(kept);
}

} // namespace engine
