#include "engine/physics/Intersect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::intersect {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Where the ray enters the infinite cylinder of `radius` around the line
// through a along axis, if that point lies between a and a + axis.
bool RayEntersCylinder(Vec3 origin, Vec3 direction, Vec3 a, Vec3 axis, float radius, float& distance) {
    const float length = glm::length(axis);
    if (!(length > 0.0f)) {
        return false;
    }
    const Vec3 unitAxis = axis / length;
    const Vec3 offset = origin - a;
    // The parts of the offset and of the direction across the axis.
    const Vec3 across = offset - unitAxis * glm::dot(offset, unitAxis);
    const Vec3 drift = direction - unitAxis * glm::dot(direction, unitAxis);
    const float qa = glm::dot(drift, drift);
    if (qa <= 1e-12f) {
        return false; // parallel to the axis: only the end balls can be met
    }
    // The discriminant written through the cross product (Lagrange's
    // identity) keeps its sign for rays passing very close to the line.
    const Vec3 skew = glm::cross(across, drift);
    const float discriminant = qa * radius * radius - glm::dot(skew, skew);
    if (discriminant < 0.0f) {
        return false;
    }
    const float t = (-glm::dot(across, drift) - std::sqrt(discriminant)) / qa;
    if (t < 0.0f) {
        return false;
    }
    const float along = glm::dot(offset + direction * t, unitAxis);
    if (along < 0.0f || along > length) {
        return false; // beyond the segment's ends
    }
    distance = t;
    return true;
}

// The capsule entry for an origin known to lie outside it.
bool EntersCapsuleFromOutside(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius, float& distance) {
    float best = kInfinity;
    float t = 0.0f;
    if (RayEntersCylinder(origin, direction, a, b - a, radius, t)) {
        best = t;
    }
    if (RayEntersSphere(origin, direction, a, radius, t)) {
        best = std::min(best, t);
    }
    if (RayEntersSphere(origin, direction, b, radius, t)) {
        best = std::min(best, t);
    }
    if (best == kInfinity) {
        return false;
    }
    distance = best;
    return true;
}

} // namespace

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 <= 0.0f) {
        return a;
    }
    const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Walk the Voronoi regions: corners, then edges, then the face.
    const Vec3 ab = b - a;
    const Vec3 ac = c - a;
    const Vec3 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        return a + ab * (d1 / (d1 - d3));
    }
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const float sum = va + vb + vc;
    if (!(sum > 0.0f)) {
        return ClosestPointOnSegment(p, a, b); // degenerate triangle
    }
    return a + ab * (vb / sum) + ac * (vc / sum);
}

Vec3 Barycentric(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 v0 = b - a;
    const Vec3 v1 = c - a;
    const Vec3 v2 = p - a;
    const float d00 = glm::dot(v0, v0);
    const float d01 = glm::dot(v0, v1);
    const float d11 = glm::dot(v1, v1);
    const float d20 = glm::dot(v2, v0);
    const float d21 = glm::dot(v2, v1);
    const float denominator = d00 * d11 - d01 * d01;
    if (!(std::fabs(denominator) > 0.0f)) {
        return {1.0f, 0.0f, 0.0f};
    }
    const float v = (d11 * d20 - d01 * d21) / denominator;
    const float w = (d00 * d21 - d01 * d20) / denominator;
    return {1.0f - v - w, v, w};
}

bool RayEntersSphere(Vec3 origin, Vec3 direction, Vec3 center, float radius, float& distance) {
    const Vec3 offset = origin - center;
    const float b = glm::dot(offset, direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0.0f || b > 0.0f) {
        return false; // inside, or outside and moving away
    }
    // Measured from the point of the ray nearest the centre, which keeps the
    // precision of a small ball far from the origin.
    const Vec3 nearest = offset - direction * b;
    const float half2 = radius * radius - glm::dot(nearest, nearest);
    if (half2 < 0.0f) {
        return false;
    }
    distance = std::max(-b - std::sqrt(half2), 0.0f);
    return true;
}

bool RayEntersCapsule(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius, float& distance) {
    const Vec3 nearest = ClosestPointOnSegment(origin, a, b);
    if (glm::dot(origin - nearest, origin - nearest) <= radius * radius) {
        return false; // starts inside
    }
    return EntersCapsuleFromOutside(origin, direction, a, b, radius, distance);
}

bool RayTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 edge1, Vec3 edge2, float maxDistance,
                 bool frontOnly, TriangleHit& hit) {
    const Vec3 p = glm::cross(direction, edge2);
    const float determinant = glm::dot(edge1, p);
    // determinant = -dot(direction, cross(edge1, edge2)): positive when the
    // ray meets the front.
    if (frontOnly ? determinant <= 0.0f : determinant == 0.0f) {
        return false;
    }
    const float inverse = 1.0f / determinant;
    const Vec3 s = origin - a;
    const float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) {
        return false;
    }
    const Vec3 q = glm::cross(s, edge1);
    const float v = glm::dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) {
        return false;
    }
    const float t = glm::dot(edge2, q) * inverse;
    if (!(t >= 0.0f && t <= maxDistance)) {
        return false;
    }
    hit = {t, u, v};
    return true;
}

bool SweepSphereTriangle(Vec3 origin, Vec3 direction, float radius, Vec3 a, Vec3 b, Vec3 c, float maxDistance,
                         bool frontOnly, SweepContact& contact) {
    Vec3 normal = glm::cross(b - a, c - a);
    const float area2 = glm::length(normal);
    if (!(area2 > 0.0f)) {
        return false; // degenerate: no face to touch
    }
    normal /= area2;
    const float approach = glm::dot(direction, normal);
    const float side0 = glm::dot(origin - a, normal);
    if (frontOnly && (approach > 0.0f || (approach == 0.0f && side0 < 0.0f))) {
        return false;
    }
    // Start the search where contact first becomes possible (the triangle's
    // bounding ball grown by the radius): far origins keep their precision.
    const Vec3 centroid = (a + b + c) / 3.0f;
    const float reach =
        std::sqrt(std::max({glm::dot(a - centroid, a - centroid), glm::dot(b - centroid, b - centroid),
                            glm::dot(c - centroid, c - centroid)})) +
        radius;
    const Vec3 toCentroid = centroid - origin;
    const float along = glm::dot(toCentroid, direction);
    if (glm::dot(toCentroid, toCentroid) - along * along > reach * reach) {
        return false; // the line passes too far from the triangle
    }
    const float skip = std::max(along - reach, 0.0f);
    if (skip > maxDistance) {
        return false;
    }
    const Vec3 start = origin + direction * skip;
    if (skip == 0.0f) {
        const Vec3 closest = ClosestPointOnTriangle(origin, a, b, c);
        const Vec3 away = origin - closest;
        const float gap2 = glm::dot(away, away);
        if (gap2 <= radius * radius) {
            contact.distance = 0.0f;
            contact.point = closest;
            contact.normal = gap2 > 0.0f ? away / std::sqrt(gap2) : -direction;
            return true;
        }
    }
    // The face: the sphere reaches the plane with its centre over the inside.
    const float side = glm::dot(start - a, normal);
    const float towards = side >= 0.0f ? 1.0f : -1.0f;
    if (approach * towards < 0.0f) {
        const float t = (towards * radius - side) / approach;
        if (t >= 0.0f) {
            const Vec3 centre = start + direction * t;
            const Vec3 onPlane = centre - normal * (towards * radius);
            const Vec3 weights = Barycentric(onPlane, a, b, c);
            if (weights.x >= 0.0f && weights.y >= 0.0f && weights.z >= 0.0f) {
                // Before this the sphere had not reached the plane, so no edge
                // could be touched earlier.
                if (skip + t > maxDistance) {
                    return false;
                }
                contact.distance = skip + t;
                contact.point = onPlane;
                contact.normal = normal * towards;
                return true;
            }
        }
    }
    // The edges, with their end balls.
    float best = kInfinity;
    Vec3 bestPoint{0.0f};
    const Vec3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const Vec3 p0 = corners[i];
        const Vec3 p1 = corners[(i + 1) % 3];
        float t = 0.0f;
        if (EntersCapsuleFromOutside(start, direction, p0, p1, radius, t) && t < best) {
            best = t;
            bestPoint = ClosestPointOnSegment(start + direction * t, p0, p1);
        }
    }
    if (best == kInfinity || skip + best > maxDistance) {
        return false;
    }
    contact.distance = skip + best;
    contact.point = bestPoint;
    const Vec3 centre = start + direction * best;
    const Vec3 away = centre - bestPoint;
    const float gap = glm::length(away);
    contact.normal = gap > 0.0f ? away / gap : -direction;
    return true;
}

} // namespace engine::intersect
