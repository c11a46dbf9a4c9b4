#pragma once

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

// Queries against the colliders of the active scene (Scene::Active()); with
// no scene or no collider they find nothing. Rays are from Camera::
// ScreenPointToRay or built by hand; the distance is unlimited unless given.
class Physics {
  public:
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity);
};

} // namespace engine
