/*
 * Stores placement relative to a parent and derives the world matrix from it on demand. Setters
 * write local values and call Invalidate, which marks the cached matrices below as stale;
 * localToWorldMatrix rebuilds them at the next read, parents first. World-space setters convert
 * through the parent and end in the local ones. SetParent keeps both ends of the link in step and
 * tells the owner afterwards.
 */
#include "engine/core/Transform.hpp"

#include "engine/core/GameObject.hpp"

#include <algorithm>

namespace engine {
namespace {

// Shared by all transforms, so versions of different objects can be compared: the higher one
// changed later.
std::uint64_t g_placementClock = 0;

} // namespace

// The version rises even when the matrix is already stale, so no change goes unnoticed. Stopping
// early is sound because a matrix is rebuilt only after its parent's: below a stale transform, all
// are stale.
void Transform::Invalidate() {
    m_version = ++g_placementClock;
    if (m_worldStale) {
        // Already stale: children were invalidated with it.
        return;
    }
    m_worldStale = true;
    for (Transform* child : m_children) {
        child->Invalidate();
    }
}

// Takes the highest version up the chain, as Invalidate may stop before it reaches the children.
// With 5 here and 9 on the parent the result is 9.
std::uint64_t Transform::worldVersion() const {
    std::uint64_t version = m_version;
    for (const Transform* p = m_parent; p != nullptr; p = p->m_parent) {
        version = std::max(version, p->m_version);
    }
    return version;
}

std::uint64_t Transform::placementClock() {
    return g_placementClock;
}

void Transform::SetLocalPosition(Vec3 position) {
    m_localPosition = position;
    Invalidate();
}

void Transform::SetLocalRotation(Quat rotation) {
    // Kept at unit length, since mat4_cast yields a pure rotation only for a unit quaternion.
    m_localRotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(Vec3 scale) {
    m_localScale = scale;
    Invalidate();
}

void Transform::SetLocalPositionAndRotation(Vec3 position, Quat rotation) {
    m_localPosition = position;
    m_localRotation = glm::normalize(rotation);
    Invalidate();
}

// Scale applies first, then rotation, then translation: unrotated, scale 2 at x = 5 takes local x
// = 1 to 7. The reference is to the cache, so a rebuild after a later change alters what it shows.
const Mat4& Transform::localToWorldMatrix() const {
    if (m_worldStale) {
        Mat4 local = glm::translate(Mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                     glm::scale(Mat4(1.0f), m_localScale);
        m_world = m_parent != nullptr ? m_parent->localToWorldMatrix() * local : local;
        m_worldStale = false;
    }
    return m_world;
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

// Multiplied up the chain and not read from the matrix, where scale is mixed in.
Quat Transform::rotation() const {
    return m_parent != nullptr ? glm::normalize(m_parent->rotation() * m_localRotation) : m_localRotation;
}

// A plain product per axis, which is inexact when a rotated child sits under a parent with uneven
// scale.
Vec3 Transform::lossyScale() const {
    return m_parent != nullptr ? m_parent->lossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(m_parent != nullptr ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    SetLocalRotation(m_parent != nullptr ? glm::inverse(m_parent->rotation()) * rotation : rotation);
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(m_localRotation * AngleAxis(degrees, axis));
    } else {
        SetRotation(AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat turn = EulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(m_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

// Turns the offset from the point, then the object itself. About the origin, 90 degrees around up
// takes (0, 0, 2) to (2, 0, 0).
void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

// A target at the object's own position gives a zero forward, and the world rotation becomes
// identity.
void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    SetRotation(LookRotation(target - position(), worldUp));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

// The inverse exists only while no scale on the chain is zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.0f));
}

// With w = 0 the translation drops out, while rotation and scale still apply.
Vec3 Transform::TransformVector(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 0.0f));
}

// Cuts the link only; refreshing the caches and telling the owner is left to SetParent.
void Transform::Detach() {
    if (m_parent != nullptr) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refuses itself and its own descendants, as a cycle would make the walks up the parents
    // endless.
    if (parent == m_parent || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    // Read before the link changes, because afterwards they would be computed through the new
    // parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = m_owner->activeInHierarchy();

    Detach();
    m_parent = parent;
    if (parent != nullptr) {
        parent->m_children.push_back(this);
    }
    m_worldStale = false; // force Invalidate to reach the children
    Invalidate();
    if (worldPositionStays) {
        // A world scale of 6 under a parent scaled by 2 becomes a local 3.
        m_localScale = parent != nullptr ? worldScale / parent->lossyScale() : worldScale;
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    m_owner->OnHierarchyChanged(wasActive);
}

// Searches direct children only and returns the first match in sibling order.
Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : m_children) {
        if (child->gameObject().name() == name) {
            return child;
        }
    }
    return nullptr;
}

void Transform::SetSiblingIndex(int index) {
    if (m_parent == nullptr) {
        return;
    }
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index is the final place: A in A, B, C moved to 1 gives B,
    // A, C, and 9 puts it last.
    const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent != nullptr) {
        t = t->m_parent;
    }
    return *t;
}

} // namespace engine
