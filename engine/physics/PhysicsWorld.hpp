#pragma once

#include "engine/core/Ray.hpp"
#include "engine/physics/Bvh.hpp"
#include "engine/physics/RaycastHit.hpp"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider;
class Scene;
class Transform;

// The colliders of one scene that queries can touch (enabled, on active
// objects), with a hierarchy over their world bounds. The hierarchy is
// rebuilt when colliders join, refitted when some moved (noticed through the
// transforms' versions) and left alone when nothing changed. Colliders
// register themselves; games query through Physics.
class PhysicsWorld {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The world of `scene`, created on first use.
    static PhysicsWorld& Of(const Scene& scene);
    // The world of `scene` if it has colliders, else null.
    static PhysicsWorld* Find(const Scene& scene);

    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The closest collider surface along the ray within maxDistance.
    bool Raycast(Ray ray, RaycastHit& hit, float maxDistance = kInfinity);
    // The first collider a sphere moving along the ray touches.
    bool SphereCast(Ray ray, float radius, RaycastHit& hit, float maxDistance = kInfinity);
    // Every collider the moving sphere touches, once each, at its first
    // contact, sorted by distance (equal distances by creation order).
    std::vector<RaycastHit> SphereCastAll(Ray ray, float radius, float maxDistance = kInfinity);

    std::size_t colliderCount() const { return m_live; }

  private:
    friend class Collider;

    // What the last sync saw of a slot's collider.
    struct Seen {
        const Transform* transform = nullptr;
        std::uint64_t version = 0;    // of the transform, at the last sync
        std::uint64_t generation = 0; // of the collider's placement
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ShapeChanged() { m_shapeChanged = true; }

    // Brings the hierarchy up to date with the colliders' placements.
    void Sync();
    template <typename ShapeCast>
    bool Nearest(Ray ray, Vec3 extent, float maxDistance, RaycastHit& hit, ShapeCast cast);
    void Rebuild();
    static Seen Record(const Collider& collider);
    bool Hittable(const Collider* collider) const;

    // Slots [0, m_treeSize) are in the hierarchy, in its slot order; later
    // ones joined since the last build or have nothing to hit. A collider
    // that leaves empties its slot (null) until the next build.
    std::vector<Collider*> m_slots;
    std::vector<Seen> m_seen;  // per slot, kept apart so a sync reads little
    std::vector<Aabb> m_boxes; // per tree slot
    std::size_t m_treeSize = 0;
    std::size_t m_live = 0;
    Bvh m_tree;
    float m_builtArea = 0.0f;
    std::uint64_t m_syncedClock = 0;
    bool m_needsRebuild = false;
    bool m_shapeChanged = false;
};

} // namespace engine
