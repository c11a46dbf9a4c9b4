#include "engine/physics/PhysicsWorld.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/QueryInput.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace engine {
namespace {

constexpr std::uint32_t kCollidersPerLeaf = 2;
// A refit tree whose root grew past this many times its built size has
// drifted apart (things moved independently): build it again.
constexpr float kRefitGrowthLimit = 4.0f;

using Worlds = std::unordered_map<const Scene*, std::unique_ptr<PhysicsWorld>>;

Worlds& AllWorlds() {
    // Never destroyed: a scene torn down during exit may still unregister.
    static auto* worlds = new Worlds();
    return *worlds;
}

// A collider with an empty, infinite or NaN box is kept out of the tree, where its box would be
// merged into those of the nodes above it.
bool Usable(const Aabb& box) {
    return !box.empty() && std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.min.z) &&
           std::isfinite(box.max.x) && std::isfinite(box.max.y) && std::isfinite(box.max.z);
}

// The serial settles equal distances, so the answer does not hang on the order in which the tree
// visits its slots, which a rebuild can change.
bool Before(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    return a.collider->serial() < b.collider->serial();
}

} // namespace

PhysicsWorld& PhysicsWorld::Of(const Scene& scene) {
    auto& world = AllWorlds()[&scene];
    if (world == nullptr) {
        world = std::make_unique<PhysicsWorld>();
    }
    return *world;
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
    const auto found = AllWorlds().find(&scene);
    return found != AllWorlds().end() ? found->second.get() : nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    collider.m_slot = m_slots.size();
    m_slots.push_back(&collider);
    // This entry's null transform is never read: the rebuild asked for below replaces it before
    // Sync reaches its loop. It only keeps m_seen as long as m_slots.
    m_seen.push_back({});
    ++m_live;
    m_needsRebuild = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    // Clears the slot only if it still holds this collider, so a second removal does not lower the
    // count again. The slot is emptied rather than erased, because erasing would shift the slot
    // numbers the tree refers to.
    if (collider.m_slot < m_slots.size() && m_slots[collider.m_slot] == &collider) {
        m_slots[collider.m_slot] = nullptr;
        --m_live;
    }
    // Emptied slots cost a little per query; once they are the majority the
    // next query packs the rest.
    if (m_slots.size() > 2 * m_live + 16) {
        // With 10 live colliders this starts at 37 slots; the 16 spares small worlds a rebuild
        // after every few removals.
        m_needsRebuild = true;
    }
    // The world does not know its scene, so its map entry is found by comparing pointers. Pointers
    // and references from Find and Of dangle after the erase.
    if (m_live == 0) {
        // Dropping the world lets a later scene at the same address start clean.
        for (auto it = AllWorlds().begin(); it != AllWorlds().end(); ++it) {
            if (it->second.get() == this) {
                AllWorlds().erase(it);
                return; // `this` is gone
            }
        }
    }
}

bool PhysicsWorld::Hittable(const Collider* collider) const {
    // A destroy requested this frame already counts: what the game threw
    // away must not be collected a second time.
    return collider != nullptr && !collider->isDestroyed();
}

PhysicsWorld::Seen PhysicsWorld::Record(const Collider& collider) {
    return {&collider.transform(), collider.m_placementVersion, collider.m_placementGeneration};
}

// Refreshes every live collider, builds the tree over those with usable boxes and puts the others
// behind them. Emptied slots vanish here and the order changes, so each collider's m_slot is
// written again.
void PhysicsWorld::Rebuild() {
    std::vector<Collider*> inTree;
    std::vector<Collider*> outside;
    std::vector<Aabb> boxes;
    for (Collider* collider : m_slots) {
        if (collider == nullptr) {
            continue;
        }
        collider->RefreshPlacement();
        const Aabb& box = collider->m_placement.bounds;
        if (Usable(box)) {
            inTree.push_back(collider);
            boxes.push_back(box);
        } else {
            outside.push_back(collider);
        }
    }
    m_tree.Build(boxes, kCollidersPerLeaf);
    m_slots.clear();
    m_boxes.clear();
    // Each entry of the slot order is an index into the boxes given to Build. For colliders A, B,
    // C and the order 2, 0, 1 the slots become C, A, B.
    for (const std::uint32_t primitive : m_tree.slotOrder()) {
        m_slots.push_back(inTree[primitive]);
        m_boxes.push_back(boxes[primitive]);
    }
    m_treeSize = m_slots.size();
    m_slots.insert(m_slots.end(), outside.begin(), outside.end());
    m_seen.clear();
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        m_slots[slot]->m_slot = slot;
        m_seen.push_back(Record(*m_slots[slot]));
    }
    m_builtArea = m_tree.empty() ? 0.0f : m_tree.nodes().front().box.halfArea();
    m_needsRebuild = false;
}

void PhysicsWorld::Sync() {
    const std::uint64_t clock = Transform::placementClock();
    // The clock belongs to all transforms, not to this scene, so a new value does not prove that
    // something here moved; the version test per slot decides that.
    if (!m_needsRebuild && !m_shapeChanged && clock == m_syncedClock) {
        return;
    }
    m_syncedClock = clock;
    // A changed shape need not come with a new transform version, so this flag makes the loop
    // refresh every live collider.
    const bool shapeChanged = m_shapeChanged;
    m_shapeChanged = false;
    if (m_needsRebuild) {
        Rebuild();
        return;
    }
    bool moved = false;
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        Collider* collider = m_slots[slot];
        Seen& seen = m_seen[slot];
        if (collider == nullptr || (!shapeChanged && seen.transform->worldVersion() == seen.version)) {
            continue;
        }
        collider->RefreshPlacement();
        const Seen now = Record(*collider);
        // An unchanged generation means the refresh kept the old placement. The new version is
        // still stored, so the next sync can skip this slot.
        const bool recomputed = now.generation != seen.generation;
        seen = now;
        if (!recomputed) {
            continue;
        }
        const Aabb& box = collider->m_placement.bounds;
        // Three cases: a tree slot with a usable box is refitted, an outside slot that is still
        // unusable needs nothing, and a change of side needs a rebuild. The rebuild reads all
        // colliders again, so the rest of the loop can be dropped.
        if (slot >= m_treeSize || !Usable(box)) {
            // Joining or leaving the tree changes its shape.
            if (slot < m_treeSize || Usable(box)) {
                Rebuild();
                return;
            }
            continue;
        }
        m_boxes[slot] = box;
        moved = true;
    }
    if (moved) {
        m_tree.Refit(m_boxes);
        // Only tree slots set `moved`, so the root node exists. With a built half area of 10, a
        // refitted root above 40 is built again.
        if (m_tree.nodes().front().box.halfArea() > kRefitGrowthLimit * m_builtArea) {
            Rebuild();
        }
    }
}

// The nearest hit of `cast` over the colliders whose boxes, grown by
// `extent`, the ray meets: each hit shortens the rest of the walk.
template <typename ShapeCast>
bool PhysicsWorld::Nearest(Ray ray, Vec3 extent, float maxDistance, RaycastHit& hit, ShapeCast cast) {
    Sync();
    bool found = false;
    m_tree.Query(ray.origin, ray.direction, extent, maxDistance, [&](std::uint32_t slot, float limit) {
        Collider* collider = m_slots[slot];
        RaycastHit candidate;
        if (!Hittable(collider) || !collider->m_placement.valid || !cast(*collider, limit, candidate)) {
            return limit;
        }
        candidate.collider = collider;
        if (!found || Before(candidate, hit)) {
            hit = candidate;
            found = true;
        }
        return hit.distance;
    });
    return found;
}

bool PhysicsWorld::Raycast(Ray ray, RaycastHit& hit, float maxDistance) {
    if (!CheckQuery("Raycast", ray, 0.0f, maxDistance)) {
        return false;
    }
    return Nearest(ray, Vec3(0.0f), maxDistance, hit,
                   [&](Collider& collider, float limit, RaycastHit& candidate) {
                       return collider.RaycastShape(ray, limit, candidate);
                   });
}

bool PhysicsWorld::SphereCast(Ray ray, float radius, RaycastHit& hit, float maxDistance) {
    if (!CheckQuery("SphereCast", ray, radius, maxDistance)) {
        return false;
    }
    return Nearest(ray, Vec3(radius), maxDistance, hit,
                   [&](Collider& collider, float limit, RaycastHit& candidate) {
                       return collider.SphereCastShape(ray, radius, limit, candidate);
                   });
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Ray ray, float radius, float maxDistance) {
    std::vector<RaycastHit> hits;
    if (!CheckQuery("SphereCastAll", ray, radius, maxDistance)) {
        return hits;
    }
    Sync();
    m_tree.Query(ray.origin, ray.direction, Vec3(radius), maxDistance, [&](std::uint32_t slot, float limit) {
        Collider* collider = m_slots[slot];
        RaycastHit candidate;
        if (Hittable(collider) && collider->m_placement.valid &&
            collider->SphereCastShape(ray, radius, limit, candidate)) {
            candidate.collider = collider;
            hits.push_back(candidate);
        }
        // The limit must not shrink here, since colliders behind the nearest one are wanted too.
        return limit;
    });
    std::sort(hits.begin(), hits.end(), Before);
    return hits;
}

} // namespace engine
