#pragma once

#include "engine/core/Math.hpp"

#include <algorithm>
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
    float halfArea() const {
        if (empty()) {
            return 0.0f;
        }
        const Vec3 e = extent();
        return e.x * e.y + e.y * e.z + e.z * e.x;
    }

    void Grow(Vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Grow(const Aabb& box) {
        min = glm::min(min, box.min);
        max = glm::max(max, box.max);
    }
    // The box around this one placed by `matrix` (an affine transform).
    Aabb Transformed(const Mat4& matrix) const;
};

// The inverse of a ray direction for slab tests. A zero component becomes a
// huge finite number, so a ray lying in a slab plane gives 0 there, not NaN.
Vec3 SafeInverse(Vec3 direction);

// Whether the ray origin + t * direction (t in [0, maxDistance]) meets `box`
// grown by `grow` on every side, given as `lowOrigin` = origin + grow and
// `highOrigin` = origin - grow (a search computes them once); `entry` is
// the first t inside. Always inlined: it is the inner loop of every search.
[[gnu::always_inline]] inline bool RayEntersGrownBox(const Aabb& box, Vec3 lowOrigin, Vec3 highOrigin,
                                                     Vec3 inverseDirection, float maxDistance, float& entry) {
    const Vec3 t1 = (box.min - lowOrigin) * inverseDirection;
    const Vec3 t2 = (box.max - highOrigin) * inverseDirection;
    const Vec3 near = glm::min(t1, t2);
    const Vec3 far = glm::max(t1, t2);
    const float enter = std::max(std::max(near.x, near.y), std::max(near.z, 0.0f));
    const float leave = std::min(std::min(far.x, far.y), std::min(far.z, maxDistance));
    entry = enter;
    return enter <= leave;
}

} // namespace engine
