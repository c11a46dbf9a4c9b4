#pragma once

#include "engine/render/ParticleSystem.hpp"

#include <vector>

namespace engine {

struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// Appends four corners per particle (bottom-left, bottom-right, top-left,
// top-right) facing the camera whose right and up axes are given.
void BuildParticleQuads(const ParticleSystem& system, Vec3 cameraRight, Vec3 cameraUp,
                        std::vector<ParticleVertex>& out);

} // namespace engine
