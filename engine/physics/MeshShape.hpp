#pragma once

#include "engine/core/Mesh.hpp"
#include "engine/physics/Bvh.hpp"
#include "engine/physics/Intersect.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The collision structure of one mesh, built once: its triangles in the
// order of a bounding-volume hierarchy, in the mesh's own space. It keeps
// copies of what hits report (indices, texture coordinates), so later edits
// of the mesh do not reach it; build a new one after changing a mesh.
class MeshShape {
  public:
    // Triangles whose indices lie outside the positions, whose corners are
    // not finite, or whose area is zero are left out with a log line.
    explicit MeshShape(const Mesh& mesh);
    // The same with a hierarchy built earlier over this mesh's kept
    // triangles (read from a level's files), which saves the build; one that
    // does not cover them is logged and a fresh one is built.
    MeshShape(const Mesh& mesh, Bvh prebuilt);

    const std::string& name() const { return m_name; }
    // Triangles kept (the mesh's triangle count minus the ones left out).
    std::size_t triangleCount() const { return m_slots.size(); }
    const Aabb& bounds() const { return m_bounds; }
    bool hasTextureCoords() const { return !m_uvs.empty(); }
    // The hierarchy over the kept triangles, to be written out ahead of time.
    const Bvh& bvh() const { return m_bvh; }

    struct RayHit {
        float distance = 0.0f;
        std::uint32_t triangle = 0; // index in the mesh (indices / 3)
        Vec3 weights{1.0f, 0.0f, 0.0f};
        Vec3 faceNormal{0.0f}; // cross of the edges in this space, not unit length
    };
    // Ray in this shape's space; the direction need not be unit length and
    // distances are in its units (so a world ray brought in by the inverse
    // placement keeps world distances). Sides are the mesh's own, which a
    // mirroring placement keeps, as the renderer keeps what it draws.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, bool frontOnly, RayHit& hit) const;

    struct SweepHit {
        intersect::SweepContact contact; // in world space
        std::uint32_t triangle = 0;
        Vec3 weights{1.0f, 0.0f, 0.0f};
    };
    // Sphere sweep in this shape's space: unit direction, radius, distances
    // and the result in its units. For placements that keep shapes (turns,
    // moves, even scale, mirroring), the caller scales the query into here.
    bool SphereCastLocal(Vec3 origin, Vec3 direction, float radius, float maxDistance, bool frontOnly,
                         SweepHit& hit) const;

    // Sphere sweep given in world space (unit direction), for placements that
    // scale unevenly: the sphere is an ellipsoid in this space. The hierarchy is
    // searched in this shape's space with the ray brought in by the inverse
    // of `toWorld` and the boxes grown by `localGrow` (the extents of the
    // world sphere seen in this space); each candidate triangle is then
    // placed in the world and tested exactly.
    bool SphereCast(const Mat4& toWorld, Vec3 localOrigin, Vec3 localDirection, Vec3 localGrow, Vec3 origin,
                    Vec3 direction, float radius, float maxDistance, bool frontOnly, SweepHit& hit) const;

    // The texture coordinate at barycentric `weights` of a mesh triangle;
    // (0, 0) for a mesh without texture coordinates.
    Vec2 TextureCoord(std::uint32_t triangle, Vec3 weights) const;

  private:
    MeshShape(const Mesh& mesh, Bvh* prebuilt);

    struct Corners {
        Vec3 a;
        Vec3 edge1;
        Vec3 edge2;
    };

    std::string m_name;
    Bvh m_bvh;
    // Side by side, so a sweep reads one triangle from neighbouring memory.
    struct Triangle {
        Corners corners;
        intersect::TriangleFrame frame;
    };
    std::vector<Triangle> m_slots;          // slot order
    std::vector<std::uint32_t> m_triangles; // slot -> mesh triangle
    std::vector<std::uint32_t> m_indices;   // the mesh's, for texture coordinates
    std::vector<Vec2> m_uvs;
    Aabb m_bounds;
};

} // namespace engine
