#pragma once

#include "engine/core/Math.hpp"

#include <cmath>

namespace engine {

// A half-line from `origin` along `direction`. The constructor brings the
// direction to unit length, so a distance along the ray is a world distance;
// a zero (or non-finite) direction is kept as given and queries refuse it.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction = kForward;

    Ray() = default;
    Ray(Vec3 rayOrigin, Vec3 rayDirection) : origin(rayOrigin), direction(rayDirection) {
        const float length = glm::length(rayDirection);
        if (length > 0.0f && std::isfinite(length)) {
            direction = rayDirection / length;
        }
    }

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
