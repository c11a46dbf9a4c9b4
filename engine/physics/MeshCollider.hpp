#pragma once

#include "engine/physics/Collider.hpp"
#include "engine/physics/MeshShape.hpp"

#include <memory>

namespace engine {

// Collides with the triangles of a mesh. Its hits report the texture
// coordinate at the hit point and the triangle index. The search structure
// is built once per mesh (SetMesh) and queries are brought into the mesh's
// space, so a turning, moving or scaled object costs nothing extra.
// One-sided by default: like the renderer, only front faces (clockwise seen
// from outside) are hit; two-sided colliders are hit from both sides.
class MeshCollider : public Collider {
  public:
    // Builds the collision structure of `mesh` (a copy: later edits of the
    // mesh need another SetMesh).
    void SetMesh(const Mesh& mesh);
    // Shares a structure already built, e.g. among many copies of one model.
    void SetShape(std::shared_ptr<const MeshShape> shape);
    const std::shared_ptr<const MeshShape>& shape() const { return m_shape; }

    bool twoSided() const { return m_twoSided; }
    void SetTwoSided(bool twoSided) { m_twoSided = twoSided; }

  protected:
    Aabb WorldBounds(const Mat4& toWorld) const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;

  private:
    std::shared_ptr<const MeshShape> m_shape;
    bool m_twoSided = false;
};

} // namespace engine
