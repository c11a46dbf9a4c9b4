#pragma once

#include "tools/levelgen/Piece.hpp"

#include <cstdint>

namespace levelgen {

// What a clean material shows; evaluated in object space, so patterns run
// on across texture seams.
enum class Pattern { Solid, Stripes, Rings, Dots, Checker, Wood, Gold, Crystal, Gradient, Marble, Fabric };

struct Look {
    Vec3 base{0.9f};
    Vec3 accent{0.2f};
    Pattern pattern = Pattern::Solid;
    float frequency = 4.0f;
    float gloss = 0.5f;
    float metallic = 0.0f;
};

// The kind of dirt covering an object.
enum class Dirt { Grime, Mud, Moss, Rust, Soot, Dust };

// Clean colour at a surface point; `occlusion` 0 (hidden) .. 1 (open).
Vec3 CleanColor(const Look& look, Vec3 position, Vec3 normal, float occlusion);
// Dirty colour at the same point: the dirt over a darkened trace of the clean colour.
Vec3 DirtColor(Dirt dirt, Vec3 clean, Vec3 position, Vec3 normal, float occlusion, std::uint32_t seed);

Vec3 Rgb(int r, int g, int b);

} // namespace levelgen
