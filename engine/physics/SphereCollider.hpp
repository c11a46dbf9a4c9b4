#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// A ball around `center` (in the object's space). Its world radius is the
// radius times the largest axis scale, so it stays a ball under any scale.
class SphereCollider : public Collider {
  public:
    Vec3 center() const { return m_center; }
    float radius() const { return m_radius; }
    void SetCenter(Vec3 center);
    // A negative or non-finite radius is logged and taken as 0.
    void SetRadius(float radius);

  protected:
    Aabb WorldBounds(const Mat4& toWorld) const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;

  private:
    void WorldBall(const Mat4& toWorld, Vec3& center, float& radius) const;

    Vec3 m_center{0.0f};
    float m_radius = 0.5f;
};

} // namespace engine
