#include "engine/physics/Intersect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::intersect {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Relative slack of the rejection tests of a sweep.
constexpr float kRimMargin = 1e-5f;

// Where the ray enters the infinite cylinder of `radius` around the line
// through a along axis, if that point lies between a and a + axis.
// `inverseLength2` is 1 / |axis|^2 (0 for a zero axis).
bool RayEntersCylinder(Vec3 origin, Vec3 direction, Vec3 a, Vec3 axis, float inverseLength2, float radius,
                       float& distance) {
    if (!(inverseLength2 > 0.0f) || !std::isfinite(inverseLength2)) {
        return false;
    }
    const float length2 = glm::dot(axis, axis);
    const Vec3 offset = origin - a;
    // The parts of the offset and of the direction across the axis.
    const Vec3 across = offset - axis * (glm::dot(offset, axis) * inverseLength2);
    const Vec3 drift = direction - axis * (glm::dot(direction, axis) * inverseLength2);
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
    const float along = glm::dot(offset + direction * t, axis);
    if (along < 0.0f || along > length2) {
        return false; // beyond the segment's ends
    }
    distance = t;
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
    float best = kInfinity;
    float t = 0.0f;
    if (RayEntersCylinder(origin, direction, a, b - a, 1.0f / glm::dot(b - a, b - a), radius, t)) {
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

TriangleFrame FrameOf(Vec3 a, Vec3 b, Vec3 c) {
    TriangleFrame frame;
    const Vec3 e0 = b - a;
    const Vec3 e1 = c - a;
    const Vec3 normal = glm::cross(e0, e1);
    const float length = glm::length(normal);
    if (!(length > 0.0f)) {
        return frame; // degenerate: stays all zero
    }
    frame.normal = normal / length;
    frame.centroid = (a + b + c) / 3.0f;
    frame.extent = std::sqrt(std::max({glm::dot(a - frame.centroid, a - frame.centroid),
                                       glm::dot(b - frame.centroid, b - frame.centroid),
                                       glm::dot(c - frame.centroid, c - frame.centroid)}));
    frame.edgeDot00 = glm::dot(e0, e0);
    frame.edgeDot01 = glm::dot(e0, e1);
    frame.edgeDot11 = glm::dot(e1, e1);
    frame.inverseGram = 1.0f / (frame.edgeDot00 * frame.edgeDot11 - frame.edgeDot01 * frame.edgeDot01);
    frame.inverseEdgeLength2 = 1.0f / Vec3(frame.edgeDot00, glm::dot(c - b, c - b), frame.edgeDot11);
    frame.heights = length * glm::sqrt(Vec3(frame.inverseEdgeLength2.y, frame.inverseEdgeLength2.z,
                                            frame.inverseEdgeLength2.x));
    return frame;
}

bool SweepSphereTriangle(Vec3 origin, Vec3 direction, float radius, Vec3 a, Vec3 b, Vec3 c, float maxDistance,
                         bool frontOnly, SweepContact& contact) {
    return SweepSphereTriangle(origin, direction, radius, a, b, c, FrameOf(a, b, c), maxDistance, frontOnly,
                               contact);
}

bool SweepSphereTriangle(Vec3 origin, Vec3 direction, float radius, Vec3 a, Vec3 b, Vec3 c,
                         const TriangleFrame& frame, float maxDistance, bool frontOnly,
                         SweepContact& contact) {
    const Vec3 normal = frame.normal;
    if (normal == Vec3(0.0f)) {
        return false; // degenerate: no face to touch
    }
    const float approach = glm::dot(direction, normal);
    const float side = glm::dot(origin - a, normal);
    if (frontOnly && (approach > 0.0f || (approach == 0.0f && side < 0.0f))) {
        return false;
    }
    const float towards = side >= 0.0f ? 1.0f : -1.0f;
    const bool approaching = approach * towards < 0.0f;
    const bool inSlab = std::fabs(side) <= radius;
    if (inSlab) {
        const Vec3 closest = ClosestPointOnTriangle(origin, a, b, c);
        const Vec3 away = origin - closest;
        const float gap2 = glm::dot(away, away);
        if (gap2 <= radius * radius) {
            contact.distance = 0.0f;
            contact.point = closest;
            contact.normal = gap2 > 0.0f ? away / std::sqrt(gap2) : -direction;
            return true;
        }
    } else if (!approaching) {
        return false; // outside the plane's reach and not closing in
    }
    // Nothing of the triangle can be touched before the sphere reaches its
    // plane, nor after it has crossed the plane's slab.
    // Parallel motion gets here only inside the slab, where it is not used.
    const float inverseApproach = approach != 0.0f ? 1.0f / approach : 0.0f;
    const float reachesPlane = inSlab ? 0.0f : (towards * radius - side) * inverseApproach;
    if (reachesPlane > maxDistance) {
        return false;
    }
    // The face: the sphere reaches the plane with its centre over the inside.
    const Vec3 enterSlab = origin + direction * reachesPlane;
    const Vec3 weightsAtEntry = frame.Weights(enterSlab, a, b, c); // of the centre's projection
    if (!inSlab && weightsAtEntry.x >= 0.0f && weightsAtEntry.y >= 0.0f && weightsAtEntry.z >= 0.0f) {
        contact.distance = reachesPlane;
        contact.point = enterSlab - normal * (towards * radius);
        contact.normal = normal * towards;
        return true;
    }
    // Otherwise an edge or a corner is touched, while the centre is in the
    // slab and before maxDistance.
    float slabEnd = maxDistance;
    if (approaching) {
        slabEnd = std::min(slabEnd, (-towards * radius - side) * inverseApproach);
    }
    bool edgeFaces[3] = {true, true, true}; // edge i runs from corner i to corner i + 1
    if (std::isfinite(slabEnd)) {
        // The sphere meets the plane in a disc around the centre's projection
        // and touches the triangle when the disc reaches it. Over the stretch
        // the projection drifts at most `drift * span` from where it entered
        // and the disc never grows past `widest`: a triangle farther than
        // both from the entry point is out of reach. Once a contact has set
        // maxDistance, this turns away the neighbours of the hit triangle
        // before any edge is tested.
        const float span = slabEnd - reachesPlane;
        const float outside =
            std::max({-weightsAtEntry.x * frame.heights.x, -weightsAtEntry.y * frame.heights.y,
                      -weightsAtEntry.z * frame.heights.z});
        const float sink = std::fabs(approach) * span; // how far into the slab the centre gets
        const float widest2 = inSlab || sink >= radius ? radius * radius : sink * (2.0f * radius - sink);
        // A margin keeps rounding from turning away a contact at the rim.
        // The drift speed is at most 1: try that first, which needs no root.
        const float margin = kRimMargin * (radius + frame.extent);
        const float roughGap = outside - span - margin;
        if (roughGap > 0.0f && roughGap * roughGap > widest2) {
            return false;
        }
        const float gap = outside - std::sqrt(std::max(1.0f - approach * approach, 0.0f)) * span - margin;
        if (gap > 0.0f && gap * gap > widest2) {
            return false;
        }
        // The closest point of a triangle to a point outside it lies on an
        // edge that faces the point, so an edge whose inner side holds the
        // projection at both ends of the stretch (and so all along it)
        // cannot be touched first, nor a corner both of whose edges are out.
        const Vec3 weightsAtEnd = frame.Weights(origin + direction * slabEnd, a, b, c);
        for (int i = 0; i < 3; ++i) {
            const int opposite = (i + 2) % 3;
            edgeFaces[i] = weightsAtEntry[opposite] < kRimMargin || weightsAtEnd[opposite] < kRimMargin;
        }
    }
    // Edge and corner tests start where contact first becomes possible (the
    // triangle's bounding ball grown by the radius): a far origin would cost
    // their quadratics their precision.
    const float reach = frame.extent + radius;
    const Vec3 toCentroid = frame.centroid - origin;
    const float along = glm::dot(toCentroid, direction);
    const float aside2 = glm::dot(toCentroid, toCentroid) - along * along;
    if (aside2 > reach * reach) {
        return false; // the line passes too far from the triangle
    }
    const float skip = std::max(along - std::sqrt(reach * reach - aside2), 0.0f);
    if (skip > maxDistance) {
        return false;
    }
    const Vec3 start = origin + direction * skip;
    // The edges (cylinders) and the corners (balls), each tested once.
    float best = kInfinity;
    Vec3 bestPoint{0.0f};
    const Vec3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const Vec3 p0 = corners[i];
        const Vec3 p1 = corners[(i + 1) % 3];
        float t = 0.0f;
        if (edgeFaces[i] &&
            RayEntersCylinder(start, direction, p0, p1 - p0, frame.inverseEdgeLength2[i], radius, t) &&
            t < best) {
            best = t;
            bestPoint = ClosestPointOnSegment(start + direction * t, p0, p1);
        }
        if ((edgeFaces[i] || edgeFaces[(i + 2) % 3]) && RayEntersSphere(start, direction, p0, radius, t) &&
            t < best) {
            best = t;
            bestPoint = p0;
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
