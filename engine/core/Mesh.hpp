#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Triangle mesh data on the CPU, shared by the renderer (which uploads it),
// the colliders (which build their search structure from it) and the content
// tools (which write it as glTF). In the engine's left-handed world front
// faces wind clockwise seen from outside; glTF (right-handed, counter-
// clockwise) is mirrored in z on the way in and out, which keeps both right.
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;          // empty or one per position
    std::vector<Vec2> uvs;              // empty or one per position; (0,0) is the bottom-left texel
    std::vector<std::uint32_t> indices; // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    std::size_t vertexCount() const { return positions.size(); }
    // Area-weighted vertex normals from the triangles.
    void RecalculateNormals();
    // Axis-aligned bounds of the positions (zero box for an empty mesh).
    void Bounds(Vec3& min, Vec3& max) const;
};

} // namespace engine
