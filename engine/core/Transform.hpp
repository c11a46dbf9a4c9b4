#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

// Placement of a GameObject in its parent: local position, rotation and
// scale, plus the world placement derived through the parents. Children are
// kept in order.
class Transform {
  public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_owner; }

    Vec3 localPosition() const { return m_localPosition; }
    Quat localRotation() const { return m_localRotation; }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    Vec3 localEulerAngles() const { return QuatToEuler(m_localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    // The world scale, exact while no parent is both rotated and scaled unevenly.
    Vec3 lossyScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    // Sets local position and rotation together (one invalidation).
    void SetLocalPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    // Turns by `degrees` about `axis`, the axis given in this object's own
    // space or in world space.
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    // Turns by Euler angles (z, x, y order), in own or world space.
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    // Turns position and rotation about a world axis through a world point.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    // Points forward at a world position.
    void LookAt(Vec3 target, Vec3 worldUp = kUp);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Direction only: rotation, no scale.
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
    // Rotation and scale, no translation.
    Vec3 TransformVector(Vec3 local) const;

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    // Grows whenever the world placement of this transform may have changed.
    std::uint64_t worldVersion() const;
    // Grows whenever any transform's world placement may have changed: a cache
    // of many placements reads it to skip checking each one when nothing moved.
    static std::uint64_t placementClock();

    Transform* parent() const { return m_parent; }
    // Moves under `parent` (null: a root). With worldPositionStays the world
    // placement is kept; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_children; }
    // The first direct child with this name.
    Transform* Find(std::string_view name) const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

  private:
    friend class Scene;

    void Invalidate();
    void Detach();

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition{0.0f};
    Quat m_localRotation = kIdentity;
    Vec3 m_localScale{1.0f};
    mutable Mat4 m_world{1.0f};
    mutable bool m_worldStale = true;
    std::uint64_t m_version = 0;
};

} // namespace engine
