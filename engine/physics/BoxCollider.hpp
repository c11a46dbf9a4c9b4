#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// A box of `size` around `center`, in the object's space. It turns and
// scales with the object; under a parent that is both rotated and scaled
// unevenly (a sheared placement) it stays a box along the placed axes.
class BoxCollider : public Collider {
  public:
    Vec3 center() const { return m_center; }
    Vec3 size() const { return m_size; }
    void SetCenter(Vec3 center);
    // Negative or non-finite sizes are logged and taken as 0.
    void SetSize(Vec3 size);

  protected:
    Aabb WorldBounds(const Mat4& toWorld) const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;

  private:
    // The placed box: centre, unit axes and half extents in world units.
    struct Frame {
        Vec3 center;
        Vec3 axes[3];
        Vec3 half;
        Vec3 ToBox(Vec3 world) const;
        Vec3 ToBoxDirection(Vec3 world) const;
        Vec3 ToWorldDirection(Vec3 box) const;
    };
    Frame WorldFrame() const;

    Vec3 m_center{0.0f};
    Vec3 m_size{1.0f};
};

} // namespace engine
