/*
 * Derives vertex normals and an axis-aligned box from a triangle mesh; each index must be below
 * the number of positions.
 */
#include "engine/core/Mesh.hpp"

namespace engine {

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    // A trailing incomplete triangle is skipped: with 7 indices, t takes 0 and 3, and the last
    // index is unused.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3& a = positions[indices[t]];
        const Vec3& b = positions[indices[t + 1]];
        const Vec3& c = positions[indices[t + 2]];
        const Vec3 n = glm::cross(b - a, c - a); // length = 2 * area: area weighting for free
        normals[indices[t]] += n;
        normals[indices[t + 1]] += n;
        normals[indices[t + 2]] += n;
    }
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex with no triangle, or only zero-area ones, has no direction to normalise and
        // gets up.
        n = length > 0.0f ? n / length : kUp;
    }
}

void Mesh::Bounds(Vec3& min, Vec3& max) const {
    if (positions.empty()) {
        min = max = Vec3(0.0f);
        return;
    }
    min = max = positions.front();
    for (const Vec3& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

} // namespace engine
