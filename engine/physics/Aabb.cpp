#include "engine/physics/Aabb.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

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

} // namespace engine
