/*
 * Builds smooth and cellular noise from an integer hash of grid cells plus a seed, without tables
 * or stored state. Hash feeds HashUnit, which supplies the corner values of ValueNoise and the
 * scattered points of NearestTwo; Fbm layers ValueNoise. A change to the hash therefore changes
 * the result of each function here.
 */
#include "tools/levelgen/Noise.hpp"

#include <cmath>

namespace levelgen {

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    std::uint32_t h = 0x9e3779b9u ^ a;
    for (std::uint32_t v : {b, c, d}) {
        // Unsigned overflow wraps by definition, and the mixing relies on it.
        h ^= v + 0x7f4a7c15u + (h << 6) + (h >> 2);
        h *= 0x85ebca6bu;
        h ^= h >> 13;
    }
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

float HashUnit(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // A float holds 24 bits exactly, so dropping the low 8 keeps the result strictly below 1.
    return static_cast<float>(Hash(a, b, c, d) >> 8) / static_cast<float>(1u << 24);
}

namespace {

std::uint32_t Cell(float v) {
    // The signed step is needed because converting a negative float straight to unsigned is
    // undefined. Cell -1 becomes the largest unsigned value, and adding 1 wraps to cell 0, so
    // neighbours still match across zero.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(v)));
}

} // namespace

float ValueNoise(Vec3 p, std::uint32_t seed) {
    const Vec3 base = glm::floor(p);
    const Vec3 f = p - base;
    // This easing has zero slope at the cell borders, which hides the grid.
    const Vec3 s = f * f * (3.0f - 2.0f * f);
    const std::uint32_t x = Cell(base.x);
    const std::uint32_t y = Cell(base.y);
    const std::uint32_t z = Cell(base.z);
    float corners[8];
    for (std::uint32_t i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 is x + 1, y, z + 1. The blends below depend on
        // this order.
        corners[i] = HashUnit(x + (i & 1u), y + ((i >> 1) & 1u), z + ((i >> 2) & 1u), seed);
    }
    const float x00 = corners[0] + (corners[1] - corners[0]) * s.x;
    const float x10 = corners[2] + (corners[3] - corners[2]) * s.x;
    const float x01 = corners[4] + (corners[5] - corners[4]) * s.x;
    const float x11 = corners[6] + (corners[7] - corners[6]) * s.x;
    const float y0 = x00 + (x10 - x00) * s.y;
    const float y1 = x01 + (x11 - x01) * s.y;
    return y0 + (y1 - y0) * s.z;
}

float Fbm(Vec3 p, std::uint32_t seed, int octaves) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * ValueNoise(p, seed + static_cast<std::uint32_t>(i) * 131u);
        total += weight;
        weight *= 0.5f;
        // The uneven factor and the shift keep the grids of successive layers from lining up.
        p = p * 2.03f + Vec3(17.1f, 3.7f, 9.3f);
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875, and dividing by that restores 0..1. At least
    // one octave is needed, or this is 0 / 0.
    return sum / total;
}

namespace {

// The nearest and second-nearest distances to the random points of the cells around p.
Vec2 NearestTwo(Vec3 p, std::uint32_t seed) {
    const Vec3 base = glm::floor(p);
    Vec2 best(10.0f);
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Vec3 cell =
                    base + Vec3(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz));
                const std::uint32_t x = Cell(cell.x);
                const std::uint32_t y = Cell(cell.y);
                const std::uint32_t z = Cell(cell.z);
                const Vec3 point = cell + Vec3(HashUnit(x, y, z, seed), HashUnit(x, y, z, seed + 1),
                                               HashUnit(x, y, z, seed + 2));
                const float d = glm::length(point - p);
                if (d < best.x) {
                    // The old nearest point becomes the second nearest; dropping it would spoil
                    // the borders CellEdge finds.
                    best = Vec2(d, best.x);
                } else if (d < best.y) {
                    best.y = d;
                }
            }
        }
    }
    return best;
}

} // namespace

float CellDistance(Vec3 p, std::uint32_t seed) {
    return NearestTwo(p, seed).x;
}

float CellEdge(Vec3 p, std::uint32_t seed) {
    const Vec2 nearest = NearestTwo(p, seed);
    return nearest.y - nearest.x;
}

} // namespace levelgen
