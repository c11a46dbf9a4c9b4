/*
 * Turns a mesh into triangles stored in the leaf order of a bounding-volume tree and answers ray
 * and moving-sphere queries against them. Construction filters out unusable triangles, builds or
 * adopts the tree, then lays out corners, frames and mesh triangle numbers so that one slot index
 * reaches all three. Each query walks the tree with a callback that tests one slot and returns the
 * distance limit, shortened after a hit. Hits carry the mesh's own triangle number and corner
 * weights, which the texture lookup takes back to blend coordinates.
 */
#include "engine/physics/MeshShape.hpp"

#include "engine/core/Log.hpp"

#include <cmath>

namespace engine {
namespace {

constexpr std::uint32_t kTrianglesPerLeaf = 4;

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

MeshShape::MeshShape(const Mesh& mesh) : MeshShape(mesh, nullptr) {}

// The by-value parameter outlives the delegated constructor, so that one can safely move the tree
// out through the pointer.
MeshShape::MeshShape(const Mesh& mesh, Bvh prebuilt) : MeshShape(mesh, &prebuilt) {}

MeshShape::MeshShape(const Mesh& mesh, Bvh* prebuilt) : m_name(mesh.name), m_indices(mesh.indices) {
    // One coordinate per position is required because the range check below tests indices against
    // the positions only; equal sizes make it cover m_uvs too.
    if (mesh.uvs.size() == mesh.positions.size()) {
        m_uvs = mesh.uvs;
    } else if (!mesh.uvs.empty()) {
        Log::Warning("collision mesh '{}': {} texture coordinates for {} positions; hits report (0, 0)",
                     mesh.name, mesh.uvs.size(), mesh.positions.size());
    }
    if (mesh.indices.size() % 3 != 0) {
        Log::Warning(
            "collision mesh '{}': {} indices is not a whole number of triangles; the last {} are ignored",
            mesh.name, mesh.indices.size(), mesh.indices.size() % 3);
    }
    std::vector<Corners> corners;
    std::vector<std::uint32_t> triangles;
    std::vector<Aabb> boxes;
    const std::size_t count = mesh.triangleCount();
    corners.reserve(count);
    triangles.reserve(count);
    boxes.reserve(count);
    std::size_t outOfRange = 0;
    std::size_t broken = 0;
    for (std::size_t t = 0; t < count; ++t) {
        const std::uint32_t i0 = mesh.indices[3 * t];
        const std::uint32_t i1 = mesh.indices[3 * t + 1];
        const std::uint32_t i2 = mesh.indices[3 * t + 2];
        // Must come before the positions are read. A skipped triangle adds to none of the three
        // lists, which keeps them parallel.
        if (i0 >= mesh.positions.size() || i1 >= mesh.positions.size() || i2 >= mesh.positions.size()) {
            ++outOfRange;
            continue;
        }
        const Vec3 a = mesh.positions[i0];
        const Vec3 b = mesh.positions[i1];
        const Vec3 c = mesh.positions[i2];
        const Vec3 normal = glm::cross(b - a, c - a);
        // The negated comparison also rejects NaN. Very small triangles can go too: edges of about
        // 1e-12 give a cross product near 1e-24, whose square underflows to 0.
        if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c) || !(glm::dot(normal, normal) > 0.0f)) {
            ++broken;
            continue;
        }
        corners.push_back({a, b - a, c - a});
        // Skipped triangles shift the list positions, so the mesh number is kept: if triangle 1 of
        // 0, 1, 2 is dropped, entry 1 holds 2.
        triangles.push_back(static_cast<std::uint32_t>(t));
        Aabb box;
        box.Grow(a);
        box.Grow(b);
        box.Grow(c);
        boxes.push_back(box);
        m_bounds.Grow(box);
    }
    if (outOfRange > 0) {
        Log::Warning("collision mesh '{}': {} triangles index past its {} positions and are left out",
                     mesh.name, outOfRange, mesh.positions.size());
    }
    if (broken > 0) {
        Log::Debug("collision mesh '{}': {} degenerate or non-finite triangles left out", mesh.name, broken);
    }
    // Only the counts are compared, so a prebuilt tree must cover the same kept triangles in the
    // same order.
    if (prebuilt != nullptr && prebuilt->slotOrder().size() == boxes.size()) {
        m_bvh = std::move(*prebuilt);
    } else {
        if (prebuilt != nullptr) {
            Log::Warning(
                "collision mesh '{}': the prebuilt structure covers {} triangles, not {}; built anew",
                mesh.name, prebuilt->slotOrder().size(), boxes.size());
        }
        m_bvh.Build(boxes, kTrianglesPerLeaf);
    }
    // Keep the triangles in slot order so a leaf reads consecutive memory.
    m_slots.reserve(corners.size());
    m_triangles.reserve(triangles.size());
    for (const std::uint32_t primitive : m_bvh.slotOrder()) {
        const Corners& t = corners[primitive];
        // The frame is computed from the same sums a + edge that SphereCastLocal passes on, so
        // frame and corners agree exactly.
        m_slots.push_back({t, intersect::FrameOf(t.a, t.a + t.edge1, t.a + t.edge2)});
        m_triangles.push_back(triangles[primitive]);
    }
}

bool MeshShape::Raycast(Vec3 origin, Vec3 direction, float maxDistance, bool frontOnly, RayHit& hit) const {
    bool found = false;
    // No comparison with the earlier hit is needed, since RayTriangle rejects distances beyond
    // `limit`. At an equal distance the later slot replaces the earlier one.
    m_bvh.Query(origin, direction, Vec3(0.0f), maxDistance, [&](std::uint32_t slot, float limit) {
        const Corners& t = m_slots[slot].corners;
        intersect::TriangleHit candidate;
        if (intersect::RayTriangle(origin, direction, t.a, t.edge1, t.edge2, limit, frontOnly, candidate)) {
            found = true;
            hit.distance = candidate.distance;
            hit.triangle = m_triangles[slot];
            // u and v belong to the second and third corner: u = 0.25 and v = 0.5 give (0.25,
            // 0.25, 0.5).
            hit.weights = {1.0f - candidate.u - candidate.v, candidate.u, candidate.v};
            // Not unit length, and in mesh space; the caller has to transform and normalize it.
            hit.faceNormal = glm::cross(t.edge1, t.edge2);
            return candidate.distance;
        }
        return limit;
    });
    return found;
}

// Everything here is in mesh units and `direction` must be unit length, because the sweep treats
// its distances as lengths.
bool MeshShape::SphereCastLocal(Vec3 origin, Vec3 direction, float radius, float maxDistance, bool frontOnly,
                                SweepHit& hit) const {
    bool found = false;
    std::uint32_t bestSlot = 0;
    m_bvh.Query(origin, direction, Vec3(radius), maxDistance, [&](std::uint32_t slot, float limit) {
        const Corners& t = m_slots[slot].corners;
        intersect::SweepContact contact;
        // A contact is only ever accepted nearer than `limit`, the best so far.
        if (intersect::SweepSphereTriangle(origin, direction, radius, t.a, t.a + t.edge1, t.a + t.edge2,
                                           m_slots[slot].frame, limit, frontOnly, contact) &&
            (!found || contact.distance < hit.contact.distance)) {
            found = true;
            hit.contact = contact;
            bestSlot = slot;
            return contact.distance;
        }
        return limit;
    });
    // The weights are worked out once, for the winning slot, rather than for each closer
    // candidate.
    if (found) {
        const Corners& t = m_slots[bestSlot].corners;
        hit.triangle = m_triangles[bestSlot];
        hit.weights = intersect::Barycentric(hit.contact.point, t.a, t.a + t.edge1, t.a + t.edge2);
    }
    return found;
}

// Walks the tree in mesh space but tests the triangles in world space, where the sphere is still
// round. `localDirection` must keep its unnormalized length so that one distance limit serves both
// spaces.
bool MeshShape::SphereCast(const Mat4& toWorld, Vec3 localOrigin, Vec3 localDirection, Vec3 localGrow,
                           Vec3 origin, Vec3 direction, float radius, float maxDistance, bool frontOnly,
                           SweepHit& hit) const {
    bool found = false;
    const Mat3 linear(toWorld);
    const Vec3 offset(toWorld[3]);
    // A mirroring placement turns the placed corners' winding over; the
    // sides stay the mesh's own, as for rays.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    m_bvh.Query(localOrigin, localDirection, localGrow, maxDistance, [&](std::uint32_t slot, float limit) {
        const Corners& t = m_slots[slot].corners;
        const Vec3 a = linear * t.a + offset;
        const Vec3 b = a + linear * t.edge1;
        const Vec3 c = a + linear * t.edge2;
        intersect::SweepContact contact;
        // Swapping b and c undoes the flip: a scale of (-1, 1, 1) has determinant -1, so cross(b -
        // a, c - a) would point out of the wrong side and `frontOnly` would reject front faces.
        const bool touched = mirrored ? intersect::SweepSphereTriangle(origin, direction, radius, a, c, b,
                                                                       limit, frontOnly, contact)
                                      : intersect::SweepSphereTriangle(origin, direction, radius, a, b, c,
                                                                       limit, frontOnly, contact);
        // Until something is found, hit.contact holds whatever the caller left there, so `found`
        // is checked first.
        if (touched && (!found || contact.distance < hit.contact.distance)) {
            found = true;
            hit.contact = contact;
            hit.triangle = m_triangles[slot];
            // Uses the order a, b, c even when mirrored, so the weights still match the mesh's
            // index order in TextureCoord.
            hit.weights = intersect::Barycentric(contact.point, a, b, c);
            return contact.distance;
        }
        return limit;
    });
    return found;
}

Vec2 MeshShape::TextureCoord(std::uint32_t triangle, Vec3 weights) const {
    if (m_uvs.empty()) {
        return Vec2(0.0f);
    }
    // Widened before multiplying, so large triangle numbers do not wrap at 32 bits. The indices
    // are not checked again: `triangle` must be one that a query reported.
    const std::size_t first = 3 * static_cast<std::size_t>(triangle);
    return m_uvs[m_indices[first]] * weights.x + m_uvs[m_indices[first + 1]] * weights.y +
           m_uvs[m_indices[first + 2]] * weights.z;
}

} // namespace engine
