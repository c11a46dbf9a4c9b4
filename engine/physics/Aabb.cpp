#include "engine/physics/Aabb.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float Aabb::halfArea() const {
    if (empty()) {
        return 0.0f;
    }
    const Vec3 e = extent();
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

void Aabb::Grow(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Aabb::Grow(const Aabb& box) {
    min = glm::min(min, box.min);
    max = glm::max(max, box.max);
}

Aabb Aabb::Transformed(const Mat4& matrix) const {
    if (empty()) {
        return {};
    }
    // The centre moves with the matrix; each half extent spreads over the
    // axes by the absolute matrix entries.
    const Vec3 c = Vec3(matrix * Vec4(center(), 1.0f));
    const Vec3 h = extent() * 0.5f;
    Vec3 spread(0.0f);
    for (int column = 0; column < 3; ++column) {
        spread += glm::abs(Vec3(matrix[column])) * h[column];
    }
    return {c - spread, c + spread};
}

Vec3 SafeInverse(Vec3 direction) {
    constexpr float kTiny = 1e-30f;
    Vec3 inverse;
    for (int i = 0; i < 3; ++i) {
        const float d = std::fabs(direction[i]) < kTiny ? std::copysign(kTiny, direction[i]) : direction[i];
        inverse[i] = 1.0f / d;
    }
    return inverse;
}

bool RayEntersBox(const Aabb& box, Vec3 grow, Vec3 origin, Vec3 inverseDirection, float maxDistance,
                  float& entry) {
    const Vec3 t1 = (box.min - grow - origin) * inverseDirection;
    const Vec3 t2 = (box.max + grow - origin) * inverseDirection;
    const Vec3 near = glm::min(t1, t2);
    const Vec3 far = glm::max(t1, t2);
    const float enter = std::max(std::max(near.x, near.y), std::max(near.z, 0.0f));
    const float leave = std::min(std::min(far.x, far.y), std::min(far.z, maxDistance));
    entry = enter;
    return enter <= leave;
}

} // namespace engine
