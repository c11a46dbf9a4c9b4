#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ray.hpp"
#include "engine/physics/Aabb.hpp"
#include "engine/physics/RaycastHit.hpp"

#include <cstdint>
#include <limits>

namespace engine {

class PhysicsWorld;

// A shape on a GameObject that ray casts and sphere sweeps can touch. It
// follows its object's world placement (position, rotation, scale) without
// rebuilding anything: queries are brought into its space instead. While
// enabled on an active object it belongs to its scene's PhysicsWorld;
// disabled, inactive or destroyed it is never hit.
class Collider : public Component {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Collider();
    ~Collider() override;

    // This collider alone, whether enabled or not: the first point of its
    // surface along the ray, within maxDistance.
    bool Raycast(Ray ray, RaycastHit& hit, float maxDistance = kInfinity);
    // This collider alone: where a sphere of `radius` moving along the ray
    // first touches it (distance 0 when it touches at the start).
    bool SphereCast(Ray ray, float radius, RaycastHit& hit, float maxDistance = kInfinity);

    // Box around the collider at its current world placement; empty for a
    // collider with nothing to hit (no mesh, a degenerate placement).
    Aabb worldBounds() const;
    // Creation order: equal distances are reported in this order.
    std::uint64_t serial() const { return m_serial; }

  protected:
    struct Placement {
        Mat4 toWorld{1.0f};
        bool valid = false; // finite and invertible
        Aabb bounds;
    };
    // The cached placement, refreshed when the transform or the shape changed.
    const Placement& placement() const;
    // The inverse of placement().toWorld, computed on first use after a
    // change: a moving collider that no query reaches never pays for it.
    const Mat4& worldToLocal() const;
    // A derived class calls this when its size, radius or mesh changed.
    void ShapeChanged();

    // The box around the shape placed by `toWorld` (finite and invertible).
    virtual Aabb WorldBounds(const Mat4& toWorld) const = 0;
    // World-space queries with a checked ray (unit direction) on a valid
    // placement; they fill every field but `collider`.
    virtual bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual bool SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const = 0;

    // Joining and leaving the world; final so that no shape can skip them.
    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class PhysicsWorld;

    // Recomputes the placement if the transform moved or the shape changed.
    void RefreshPlacement() const;
    void LeaveWorld();

    std::uint64_t m_serial;
    mutable Placement m_placement;
    mutable std::uint64_t m_placementVersion = 0;
    // Counts recomputations, so the world notices one made by anyone.
    mutable std::uint64_t m_placementGeneration = 0;
    mutable Mat4 m_worldToLocal{1.0f};
    mutable std::uint64_t m_worldToLocalGeneration = 0;
    mutable bool m_placementStale = true;
    PhysicsWorld* m_world = nullptr;
    std::size_t m_slot = 0; // index in m_world's slots
};

} // namespace engine
