#pragma once

#include "engine/core/Math.hpp"

#include <limits>

namespace engine {

// An axis-aligned box. The default box is empty: growing it by anything gives
// exactly that thing.
struct Aabb {
    Vec3 min{std::numeric_limits<float>::infinity()};
    Vec3 max{-std::numeric_limits<float>::infinity()};

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extent() const { return max - min; }
    // Half the surface area: the cost measure of the hierarchy builder.
    float halfArea() const;

    void Grow(Vec3 point);
    void Grow(const Aabb& box);
    // The box around this one placed by `matrix` (an affine transform).
    Aabb Transformed(const Mat4& matrix) const;
};

// The inverse of a ray direction for slab tests. A zero component becomes a
// huge finite number, so a ray lying in a slab plane gives 0 there, not NaN.
Vec3 SafeInverse(Vec3 direction);

// Whether the ray origin + t * direction (t in [0, maxDistance]) meets `box`
// grown by `grow` on every side; `entry` is the first t inside.
bool RayEntersBox(const Aabb& box, Vec3 grow, Vec3 origin, Vec3 inverseDirection, float maxDistance,
                  float& entry);

} // namespace engine
