/*
 * Keeps a collider's cached world placement and its membership in a PhysicsWorld up to date, and
 * guards the queries on a single collider. The placement is refreshed lazily, when placement()
 * finds a new transform version or the stale flag set. Raycast and SphereCast check their input
 * and the placement before the derived shape does the geometry.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/QueryInput.hpp"

#include <cmath>

namespace engine {
namespace {

std::uint64_t g_colliderSerial = 0;

} // namespace

GameObject* RaycastHit::gameObject() const {
    return collider != nullptr ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

Collider::Collider() : m_serial(++g_colliderSerial) {}

// Covers destruction without a prior OnDisable; after one, m_world is null and this does nothing.
Collider::~Collider() {
    LeaveWorld();
}

void Collider::OnEnable() {
    m_world = &PhysicsWorld::Of(scene());
    m_world->Add(*this);
}

void Collider::OnDisable() {
    LeaveWorld();
}

void Collider::LeaveWorld() {
    if (m_world != nullptr) {
        PhysicsWorld* world = m_world;
        // Cleared before Remove, so a nested call finds null and does not remove the collider
        // twice.
        m_world = nullptr;
        world->Remove(*this);
    }
}

void Collider::ShapeChanged() {
    // A new size leaves the transform's version as it was, so it needs a flag of its own.
    m_placementStale = true;
    if (m_world != nullptr) {
        m_world->ShapeChanged();
    }
}

void Collider::RefreshPlacement() const {
    const std::uint64_t version = transform().worldVersion();
    if (!m_placementStale && version == m_placementVersion) {
        return;
    }
    // The first refresh raises this from 0 to 1, so worldToLocal sees a mismatch and computes its
    // first inverse.
    ++m_placementGeneration;
    m_placementStale = false;
    m_placementVersion = version;
    Placement& p = m_placement;
    p.toWorld = transform().localToWorldMatrix();
    // An entry that is not finite makes the determinant or the translation
    // not finite as well.
    const float determinant = glm::determinant(Mat3(p.toWorld));
    const Vec3 translation(p.toWorld[3]);
    // A scale of 0 on one axis makes the determinant 0: the bounds stay empty and queries return
    // false.
    p.valid = determinant != 0.0f && std::isfinite(determinant) && std::isfinite(translation.x) &&
              std::isfinite(translation.y) && std::isfinite(translation.z);
    p.bounds = p.valid ? WorldBounds(p.toWorld) : Aabb{};
}

const Collider::Placement& Collider::placement() const {
    RefreshPlacement();
    return m_placement;
}

const Mat4& Collider::worldToLocal() const {
    // Called for its refresh, which may raise the generation compared next.
    placement();
    if (m_worldToLocalGeneration != m_placementGeneration) {
        m_worldToLocal = glm::inverse(m_placement.toWorld);
        m_worldToLocalGeneration = m_placementGeneration;
    }
    return m_worldToLocal;
}

Aabb Collider::worldBounds() const {
    return placement().bounds;
}

bool Collider::Raycast(Ray ray, RaycastHit& hit, float maxDistance) {
    if (!CheckQuery("Collider.Raycast", ray, 0.0f, maxDistance) || !placement().valid) {
        return false;
    }
    if (!RaycastShape(ray, maxDistance, hit)) {
        return false;
    }
    // Set after the shape's query, because a shape may reset the whole hit while filling it.
    hit.collider = this;
    return true;
}

bool Collider::SphereCast(Ray ray, float radius, RaycastHit& hit, float maxDistance) {
    if (!CheckQuery("Collider.SphereCast", ray, radius, maxDistance) || !placement().valid) {
        return false;
    }
    if (!SphereCastShape(ray, radius, maxDistance, hit)) {
        return false;
    }
    hit.collider = this;
    return true;
}

} // namespace engine
