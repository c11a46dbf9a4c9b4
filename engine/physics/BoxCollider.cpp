/*
 * Answers ray casts and sphere sweeps against a placed box by moving the ray into the box's own
 * axes, where the box is [-half, half] around zero. The object's scale goes into the half extents
 * and not into the ray, so distances found there are used unchanged as world distances. A sweep is
 * handled as a ray of the sphere's centre against the box grown by the radius. The setters only
 * store local values and call ShapeChanged; the placement is recomputed at its next use.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Intersect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Where a ray from outside enters the box [-half, half], and across which
// axis; false when it misses or starts inside.
bool EntersBox(Vec3 origin, Vec3 direction, Vec3 half, float& entry, int& axis) {
    float enter = -kInfinity;
    float leave = kInfinity;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray almost parallel to this pair of faces would divide by nearly zero. It either runs
        // outside them for its whole length, which is a miss, or between them, where this axis
        // sets no limit.
        if (std::fabs(direction[i]) < 1e-12f) {
            if (std::fabs(origin[i]) > half[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-half[i] - origin[i]) / direction[i];
        float t2 = (half[i] - origin[i]) / direction[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The last face plane crossed on the way in is the face that is hit. With origin -3,
        // direction 1 and half 1, t1 is 2 and t2 is 4. On a tie the lower axis stays.
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        leave = std::min(leave, t2);
        if (enter > leave) {
            return false;
        }
    }
    if (axis < 0 || enter < 0.0f) {
        return false; // starts inside (or behind)
    }
    entry = enter;
    return true;
}

} // namespace

void BoxCollider::SetCenter(Vec3 center) {
    m_center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
    for (int i = 0; i < 3; ++i) {
        // The negated comparison also catches NaN, which fails every comparison. A size of (-1, 2,
        // NaN) is stored as (0, 2, 0).
        if (!(size[i] >= 0.0f) || !std::isfinite(size[i])) {
            Log::Warning("BoxCollider: bad size {} {} {}; using 0 on that axis", size.x, size.y, size.z);
            size[i] = 0.0f;
        }
    }
    m_size = size;
    ShapeChanged();
}

Vec3 BoxCollider::Frame::ToBox(Vec3 world) const {
    const Vec3 offset = world - center;
    return {glm::dot(offset, axes[0]), glm::dot(offset, axes[1]), glm::dot(offset, axes[2])};
}

Vec3 BoxCollider::Frame::ToBoxDirection(Vec3 world) const {
    return {glm::dot(world, axes[0]), glm::dot(world, axes[1]), glm::dot(world, axes[2])};
}

Vec3 BoxCollider::Frame::ToWorldDirection(Vec3 box) const {
    return axes[0] * box.x + axes[1] * box.y + axes[2] * box.z;
}

BoxCollider::Frame BoxCollider::WorldFrame() const {
    const Mat4& m = placement().toWorld;
    Frame frame;
    frame.center = Vec3(m * Vec4(m_center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(m[i]);
        const float length = glm::length(column); // > 0 on a valid placement
        frame.axes[i] = column / length;
        // The column's length is the scale along that axis: size 2 under scale 3 gives a half
        // extent of 3.
        frame.half[i] = 0.5f * m_size[i] * length;
    }
    return frame;
}

// RefreshPlacement calls this while it is still filling the cached placement, so it works from the
// given matrix and not from WorldFrame.
Aabb BoxCollider::WorldBounds(const Mat4& toWorld) const {
    const Aabb local{m_center - 0.5f * m_size, m_center + 0.5f * m_size};
    return local.Transformed(toWorld);
}

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Frame frame = WorldFrame();
    const Vec3 origin = frame.ToBox(ray.origin);
    const Vec3 direction = frame.ToBoxDirection(ray.direction);
    float distance = 0.0f;
    int axis = 0;
    if (!EntersBox(origin, direction, frame.half, distance, axis) || distance > maxDistance) {
        return false;
    }
    Vec3 normal(0.0f);
    // The face that is entered looks against the ray: moving towards +x enters through the -x
    // face, with normal (-1, 0, 0).
    normal[axis] = direction[axis] > 0.0f ? -1.0f : 1.0f;
    hit = {};
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = frame.ToWorldDirection(normal);
    return true;
}

bool BoxCollider::SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
    const Frame frame = WorldFrame();
    const Vec3 origin = frame.ToBox(ray.origin);
    const Vec3 direction = frame.ToBoxDirection(ray.direction);
    const Vec3 h = frame.half;
    float best = 0.0f;
    const Vec3 closestAtStart = glm::clamp(origin, -h, h);
    if (glm::dot(origin - closestAtStart, origin - closestAtStart) > radius * radius) {
        // The box grown by the radius (rounded edges and corners) lies inside
        // the box grown by it on every side: missing that one misses it.
        float t = 0.0f;
        int axis = 0;
        if (!EntersBox(origin, direction, h + Vec3(radius), t, axis) || t > maxDistance) {
            return false;
        }
        // Entering across a face (one coordinate beyond the box) is entering
        // the rounded box there too.
        const Vec3 entry = origin + direction * t;
        // With half extents 1 and radius 0.5, entry (-1.5, 0.2, 0.3) is beyond on x alone, so t is
        // final. Entry (-1.5, 1.2, 0) is beyond on two axes, where the grown box sticks out past
        // the rounded edge.
        const int beyond =
            (std::fabs(entry.x) > h.x) + (std::fabs(entry.y) > h.y) + (std::fabs(entry.z) > h.z);
        if (beyond <= 1) {
            best = t;
        } else {
            // Near an edge or a corner: three boxes grown along one axis
            // each, plus the twelve edges as capsules (their ends are the
            // corner balls).
            best = kInfinity;
            for (int i = 0; i < 3; ++i) {
                Vec3 grown = h;
                grown[i] += radius;
                if (EntersBox(origin, direction, grown, t, axis)) {
                    best = std::min(best, t);
                }
            }
            for (int along = 0; along < 3; ++along) {
                const int u = (along + 1) % 3;
                const int v = (along + 2) % 3;
                for (int corner = 0; corner < 4; ++corner) {
                    // The two bits of `corner` choose the signs on u and v, giving the four edges
                    // parallel to `along`; a and b are the ends of one edge.
                    Vec3 a;
                    a[u] = (corner & 1) != 0 ? h[u] : -h[u];
                    a[v] = (corner & 2) != 0 ? h[v] : -h[v];
                    a[along] = -h[along];
                    Vec3 b = a;
                    b[along] = h[along];
                    if (intersect::RayEntersCapsule(origin, direction, a, b, radius, t)) {
                        best = std::min(best, t);
                    }
                }
            }
        }
        // Infinity needs its own test: maxDistance may be infinite too, and infinity > infinity is
        // false, so a miss would pass as a hit.
        if (best == kInfinity || best > maxDistance) {
            return false;
        }
    }
    const Vec3 sphereCenter = origin + direction * best;
    const Vec3 contact = glm::clamp(sphereCenter, -h, h);
    const Vec3 away = sphereCenter - contact;
    const float gap = glm::length(away);
    hit = {};
    hit.distance = best;
    hit.point = frame.center + frame.ToWorldDirection(contact);
    // The gap is 0 when the sphere's centre starts inside the box, or when a sphere of radius 0
    // touches it. There is then no direction to normalise, so the normal faces back along the ray.
    hit.normal = gap > 0.0f ? frame.ToWorldDirection(away / gap) : -ray.direction;
    return true;
}

} // namespace engine
