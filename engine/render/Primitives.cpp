/*
 * Builds indexed triangle meshes for basic shapes: each function fills a fresh Mesh with
 * positions, normals, uvs and indices and hands it to the caller, with no state shared between
 * calls.
 */
#include "engine/render/Primitives.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

std::shared_ptr<Mesh> MakeQuad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    const float x = width * 0.5f;
    const float y = height * 0.5f;
    mesh->positions = {{-x, -y, 0.0f}, {x, -y, 0.0f}, {-x, y, 0.0f}, {x, y, 0.0f}};
    mesh->normals.assign(4, -kForward);
    mesh->uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    // Clockwise seen from -z.
    mesh->indices = {0, 2, 1, 2, 3, 1};
    return mesh;
}

// Lays out a grid of (segments + 1) by (rings + 1) vertices from pole to pole; the default
// arguments give 33 * 17 = 561. The last column stands where the first does but has u = 1 instead
// of 0, so the texture does not run backwards across the seam.
std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings) {
    // Fewer than three segments or two rings would enclose no volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = glm::pi<float>() * (v - 0.5f);
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float around = glm::two_pi<float>() * u;
            const Vec3 n(std::cos(polar) * std::cos(around), std::sin(polar),
                         std::cos(polar) * std::sin(around));
            mesh->positions.push_back(n * radius);
            mesh->normals.push_back(n);
            mesh->uvs.emplace_back(u, v);
        }
    }
    // Vertices are stored ring by ring, so a + row lies directly above a.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s;
            const std::uint32_t b = a + row;
            // Going up then around is clockwise seen from outside.
            mesh->indices.insert(mesh->indices.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    }
    return mesh;
}

} // namespace engine
