/*
 * Forwards each static query to the world of the active scene, which is looked up anew on every
 * call, so no pointer to a world is held between calls. Without a world the bool queries return
 * false and leave `hit` as it was.
 */
#include "engine/physics/Physics.hpp"

#include "engine/core/Scene.hpp"

namespace engine {
namespace {

PhysicsWorld* ActiveWorld() {
    const Scene* scene = Scene::Active();
    return scene != nullptr ? PhysicsWorld::Find(*scene) : nullptr;
}

} // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    PhysicsWorld* world = ActiveWorld();
    return world != nullptr && world->Raycast(ray, hit, maxDistance);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance) {
    PhysicsWorld* world = ActiveWorld();
    return world != nullptr && world->SphereCast(ray, radius, hit, maxDistance);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance) {
    PhysicsWorld* world = ActiveWorld();
    return world != nullptr ? world->SphereCastAll(ray, radius, maxDistance) : std::vector<RaycastHit>{};
}

} // namespace engine
