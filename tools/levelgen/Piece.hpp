#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Mesh.hpp"

#include <vector>

namespace levelgen {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// A rectangle of texture space that one part of a shape unwraps into. Its
// texture coordinates start in world units (so every island gets the same
// texel density) and are moved into the atlas by PackAtlas.
struct Island {
    Vec2 size{0.0f};
    Vec2 atlasOffset{0.0f}; // set by the packer
    float atlasScale = 1.0f;
};

// One building block of an object: a mesh whose vertices each belong to an
// island, and the look its texels get.
struct Piece {
    engine::Mesh mesh;
    std::vector<int> vertexIsland; // one per vertex
    std::vector<Island> islands;
    int look = 0; // index into the object's looks

    void Transform(const Mat4& matrix);
    // Adds another piece's geometry (same look) as further islands.
    void Append(const Piece& other);
};

Mat4 Translate(Vec3 offset);
Mat4 Scale(Vec3 factors);
Mat4 RotateX(float degrees);
Mat4 RotateY(float degrees);
Mat4 RotateZ(float degrees);

} // namespace levelgen
