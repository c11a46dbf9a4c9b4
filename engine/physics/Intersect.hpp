#pragma once

#include "engine/core/Math.hpp"

// Exact ray and moving-sphere tests against the primitive shapes. Directions
// are unit length, so every distance is a world distance along the ray. A
// sphere sweep is the sphere's centre moving along the ray; it touches a
// shape where the ray enters the shape grown by the radius.
namespace engine::intersect {

// The closest point of triangle abc to p.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);
// The closest point of segment ab to p.
Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);
// Barycentric weights (of a, b, c) of a point in the plane of triangle abc.
Vec3 Barycentric(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

// The first distance >= 0 at which the ray enters the ball; false when it
// misses or starts inside.
bool RayEntersSphere(Vec3 origin, Vec3 direction, Vec3 center, float radius, float& distance);

// The first distance >= 0 at which the ray enters the capsule around segment
// ab; false when it misses or starts inside.
bool RayEntersCapsule(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius, float& distance);

struct TriangleHit {
    float distance = 0.0f;
    float u = 0.0f; // weight of b
    float v = 0.0f; // weight of c
};

// Ray against triangle (a, a + edge1, a + edge2), within maxDistance. With
// `frontOnly`, a ray reaching the side that cross(edge1, edge2) points away
// from is not a hit.
bool RayTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 edge1, Vec3 edge2, float maxDistance,
                 bool frontOnly, TriangleHit& hit);

struct SweepContact {
    float distance = 0.0f;
    Vec3 point{0.0f};  // on the shape
    Vec3 normal{0.0f}; // from the shape towards the sphere's centre
};

// The first contact of a sphere sweeping along the ray with triangle abc:
// its face, its edges (capsules) and its corners (balls). A sphere that
// already touches the triangle at the origin reports distance 0 and the
// closest point. With `frontOnly` a sweep approaching the triangle's back is
// no contact.
bool SweepSphereTriangle(Vec3 origin, Vec3 direction, float radius, Vec3 a, Vec3 b, Vec3 c, float maxDistance,
                         bool frontOnly, SweepContact& contact);

// What a sweep needs of a triangle beyond its corners, computed once when
// the same triangles are swept again and again: the divisions and roots of
// the test are paid here.
struct TriangleFrame {
    Vec3 normal{0.0f};   // unit, along cross(b - a, c - a); zero when degenerate
    float extent = 0.0f; // distance from the centroid to the farthest corner
    Vec3 centroid{0.0f};
    // Barycentric weights from dot products with the edges b - a and c - a.
    float edgeDot00 = 0.0f;
    float edgeDot01 = 0.0f;
    float edgeDot11 = 0.0f;
    float inverseGram = 0.0f;
    Vec3 inverseEdgeLength2{0.0f}; // 1 / |edge i|^2, edge i from corner i to i + 1
    Vec3 heights{0.0f};            // from each corner to the line of the opposite edge
    // The weights of a point's projection on the triangle's plane.
    Vec3 Weights(Vec3 p, Vec3 a, Vec3 b, Vec3 c) const {
        const Vec3 offset = p - a;
        const float d20 = glm::dot(offset, b - a);
        const float d21 = glm::dot(offset, c - a);
        const float v = (edgeDot11 * d20 - edgeDot01 * d21) * inverseGram;
        const float w = (edgeDot00 * d21 - edgeDot01 * d20) * inverseGram;
        return {1.0f - v - w, v, w};
    }
};
TriangleFrame FrameOf(Vec3 a, Vec3 b, Vec3 c);

// SweepSphereTriangle with the triangle's frame given.
bool SweepSphereTriangle(Vec3 origin, Vec3 direction, float radius, Vec3 a, Vec3 b, Vec3 c,
                         const TriangleFrame& frame, float maxDistance, bool frontOnly,
                         SweepContact& contact);

} // namespace engine::intersect
