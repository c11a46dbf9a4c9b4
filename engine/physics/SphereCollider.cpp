/*
 * Reduces every query on a ball to a ray against a sphere in world space. WorldBall derives the
 * centre and radius from the placement matrix; a sweep adds its own radius to the ball's. The
 * setters report a shape change, so the next query refreshes the bounds.
 */
#include "engine/physics/SphereCollider.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Intersect.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetCenter(Vec3 center) {
    m_center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Warning("SphereCollider: bad radius {}; using 0", radius);
        radius = 0.0f;
    }
    m_radius = radius;
    ShapeChanged();
}

void SphereCollider::WorldBall(const Mat4& toWorld, Vec3& center, float& radius) const {
    center = Vec3(toWorld * Vec4(m_center, 1.0f));
    // The lengths of the first three columns are the axis scales: radius 0.5 under scales 1, 2 and
    // 3 becomes 1.5.
    radius = m_radius * std::max({glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1])),
                                  glm::length(Vec3(toWorld[2]))});
}

Aabb SphereCollider::WorldBounds(const Mat4& toWorld) const {
    Vec3 center;
    float radius = 0.0f;
    WorldBall(toWorld, center, radius);
    return {center - Vec3(radius), center + Vec3(radius)};
}

bool SphereCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vec3 center;
    float radius = 0.0f;
    WorldBall(placement().toWorld, center, radius);
    float distance = 0.0f;
    if (!intersect::RayEntersSphere(ray.origin, ray.direction, center, radius, distance) ||
        distance > maxDistance) {
        return false;
    }
    hit = {};
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    // With radius 0 the division is impossible, so the normal faces back along the ray.
    hit.normal = radius > 0.0f ? (hit.point - center) / radius : -ray.direction;
    return true;
}

bool SphereCollider::SphereCastShape(const Ray& ray, float sweepRadius, float maxDistance,
                                     RaycastHit& hit) const {
    Vec3 center;
    float radius = 0.0f;
    WorldBall(placement().toWorld, center, radius);
    const Vec3 offset = ray.origin - center;
    const float reach = radius + sweepRadius;
    float distance = 0.0f;
    // A sphere that overlaps at the start skips the ray test and hits at distance 0. Otherwise,
    // with radius 1, sweep radius 0.5 and the centre 10 ahead, the reach is 1.5, the distance 8.5
    // and the contact point lies 9 ahead.
    if (glm::dot(offset, offset) > reach * reach) {
        if (!intersect::RayEntersSphere(ray.origin, ray.direction, center, reach, distance) ||
            distance > maxDistance) {
            return false;
        }
    }
    const Vec3 sphereCenter = ray.GetPoint(distance);
    const float gap = glm::length(sphereCenter - center);
    hit = {};
    hit.distance = distance;
    hit.normal = gap > 0.0f ? (sphereCenter - center) / gap : -ray.direction;
    hit.point = center + hit.normal * radius;
    return true;
}

} // namespace engine
