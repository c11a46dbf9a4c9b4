#pragma once

// Meshes built in code for the collision tests and benchmarks.

#include "engine/core/Mesh.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace engine::testing {

// The square [-1, 1]^2 in the z = 0 plane, facing -z (towards a camera on
// the -z side), texture coordinate (0, 0) at (-1, -1) and (1, 1) at (1, 1).
inline Mesh MakeQuad() {
    Mesh mesh;
    mesh.name = "quad";
    mesh.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    mesh.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// The analytic texture coordinate of a UV sphere at a point on it: u grows
// with the longitude atan2(z, x) over [0, 2 pi), v from the south pole (0)
// to the north pole (1).
inline Vec2 SphereTextureCoord(Vec3 point) {
    const Vec3 d = glm::normalize(point);
    float longitude = std::atan2(d.z, d.x);
    if (longitude < 0.0f) {
        longitude += 2.0f * std::numbers::pi_v<float>;
    }
    return {longitude / (2.0f * std::numbers::pi_v<float>),
            std::asin(d.y) / std::numbers::pi_v<float> + 0.5f};
}

// A UV sphere around the origin with outward front faces; the seam column
// is doubled so u runs from 0 to 1. 2 * segments * rings triangles.
inline Mesh MakeUvSphere(float radius, int segments, int rings) {
    Mesh mesh;
    mesh.name = "uv sphere";
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i <= rings; ++i) {
        const float latitude = -0.5f * pi + pi * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= segments; ++j) {
            const float longitude = 2.0f * pi * static_cast<float>(j) / static_cast<float>(segments);
            mesh.positions.push_back(radius * Vec3(std::cos(latitude) * std::cos(longitude),
                                                   std::sin(latitude),
                                                   std::cos(latitude) * std::sin(longitude)));
            mesh.uvs.push_back({static_cast<float>(j) / static_cast<float>(segments),
                                static_cast<float>(i) / static_cast<float>(rings)});
        }
    }
    const auto index = [&](int i, int j) { return static_cast<std::uint32_t>(i * (segments + 1) + j); };
    const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 normal =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        if (glm::dot(normal, mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) < 0.0f) {
            std::swap(b, c); // outward is the front
        }
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            add(index(i, j), index(i + 1, j), index(i + 1, j + 1));
            add(index(i, j), index(i + 1, j + 1), index(i, j + 1));
        }
    }
    return mesh;
}

// Random small triangles in the cube [-extent, extent]^3.
inline Mesh MakeTriangleSoup(int count, float extent, float size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(-extent, extent);
    std::uniform_real_distribution<float> corner(-size, size);
    Mesh mesh;
    mesh.name = "soup";
    for (int t = 0; t < count; ++t) {
        const Vec3 centre(place(random), place(random), place(random));
        for (int k = 0; k < 3; ++k) {
            mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
            mesh.positions.push_back(centre + Vec3(corner(random), corner(random), corner(random)));
            mesh.uvs.push_back({static_cast<float>(k) * 0.5f, static_cast<float>(t % 7) / 7.0f});
        }
    }
    return mesh;
}

} // namespace engine::testing
