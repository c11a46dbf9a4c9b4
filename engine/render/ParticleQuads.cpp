/*
 * Turns each particle into a camera-facing square of four vertices, appended to what the list
 * already holds.
 */
#include "engine/render/ParticleQuads.hpp"

#include <cmath>

namespace engine {

void BuildParticleQuads(const ParticleSystem& system, Vec3 cameraRight, Vec3 cameraUp,
                        std::vector<ParticleVertex>& out) {
    out.reserve(out.size() + system.particles().size() * 4);
    for (const Particle& p : system.particles()) {
        const Vec3 centre = system.WorldPosition(p);
        const Color color = system.CurrentColor(p);
        const float angle = glm::radians(p.rotation);
        const float half = p.size * 0.5f;
        // Turns the camera's axes by the particle's rotation, which keeps the square facing the
        // camera. At 90 degrees right becomes cameraUp and up becomes -cameraRight, a quarter turn
        // counterclockwise. Both axes should have length 1, or the size is scaled too.
        const Vec3 right = (std::cos(angle) * cameraRight + std::sin(angle) * cameraUp) * half;
        const Vec3 up = (-std::sin(angle) * cameraRight + std::cos(angle) * cameraUp) * half;
        out.push_back({centre - right - up, {0.0f, 0.0f}, color});
        out.push_back({centre + right - up, {1.0f, 0.0f}, color});
        out.push_back({centre - right + up, {0.0f, 1.0f}, color});
        out.push_back({centre + right + up, {1.0f, 1.0f}, color});
    }
}

} // namespace engine
