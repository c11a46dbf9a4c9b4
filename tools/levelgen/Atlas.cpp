/*
 * Packs the islands of many pieces into one square texture at a shared density. A bisection looks
 * for the largest density at which a trial shelf packing succeeds, and one last trial at the
 * result fixes the positions. Only then are the islands' offsets and scale stored and the
 * vertices' texture coordinates moved from island space into the 0..1 range of the atlas.
 */
#include "tools/levelgen/Atlas.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace levelgen {
namespace {

// Points into the pieces' island lists, so those lists must not grow while slots exist.
struct Slot {
    Island* island;
    float x = 0.0f;
    float y = 0.0f;
};

// Shelf packing, tallest first. True when everything fits at `density`.
bool TryPack(std::vector<Slot>& slots, float density, int size, int padding) {
    float x = static_cast<float>(padding);
    float y = static_cast<float>(padding);
    float shelf = 0.0f;
    const float limit = static_cast<float>(size - padding);
    for (Slot& slot : slots) {
        // The extra texel makes room for the half-texel inset on both sides when the coordinates
        // are written.
        const float w = std::ceil(slot.island->size.x * density) + 1.0f;
        const float h = std::ceil(slot.island->size.y * density) + 1.0f;
        if (w > limit - static_cast<float>(padding)) {
            return false;
        }
        if (x + w > limit) {
            x = static_cast<float>(padding);
            y += shelf + static_cast<float>(padding);
            shelf = 0.0f;
        }
        if (y + h > limit) {
            return false;
        }
        slot.x = x;
        slot.y = y;
        x += w + static_cast<float>(padding);
        shelf = std::max(shelf, h);
    }
    return true;
}

} // namespace

float PackAtlas(std::vector<Piece*>& pieces, int size, int padding) {
    std::vector<Slot> slots;
    float area = 0.0f;
    for (Piece* piece : pieces) {
        for (Island& island : piece->islands) {
            slots.push_back({&island});
            area += island.size.x * island.size.y;
        }
    }
    std::stable_sort(slots.begin(), slots.end(),
                     [](const Slot& a, const Slot& b) { return a.island->size.y > b.island->size.y; });
    // The densest packing that fits, found by bisection on the density.
    float low = 0.0f;
    // At this density the islands' bare area would fill the whole texture; the floor keeps a zero
    // area from being a divisor.
    float high = static_cast<float>(size) / std::sqrt(std::max(area, 1e-6f));
    while (TryPack(slots, high, size, padding)) {
        low = high;
        high *= 1.5f;
    }
    for (int step = 0; step < 24; ++step) {
        const float middle = 0.5f * (low + high);
        (TryPack(slots, middle, size, padding) ? low : high) = middle;
    }
    // The last trial of the search may have failed and left the slots half updated, so the
    // positions are computed again for the density returned.
    TryPack(slots, low, size, padding);
    for (const Slot& slot : slots) {
        slot.island->atlasOffset = Vec2(slot.x, slot.y);
        slot.island->atlasScale = low;
    }
    const float inverse = 1.0f / static_cast<float>(size);
    for (Piece* piece : pieces) {
        for (std::size_t v = 0; v < piece->mesh.uvs.size(); ++v) {
            const Island& island = piece->islands[static_cast<std::size_t>(piece->vertexIsland[v])];
            // Half a texel in from the island's edge, so its border texel centres are covered.
            const Vec2 texel = island.atlasOffset + Vec2(0.5f) + piece->mesh.uvs[v] * island.atlasScale;
            piece->mesh.uvs[v] = texel * inverse;
        }
    }
    return low;
}

} // namespace levelgen
