#pragma once

#include "engine/core/Math.hpp"

namespace engine {

class Collider;
class GameObject;
class Transform;

// What a ray cast or sphere sweep touched. The collider pointer stays valid
// for the rest of the frame (destroying an object takes effect at its end).
struct RaycastHit {
    Vec3 point{0.0f};  // world point on the collider's surface
    Vec3 normal{0.0f}; // unit surface normal there, facing the query
    float distance = 0.0f;
    Collider* collider = nullptr;
    // Mesh colliders only: the texture coordinate interpolated at the point,
    // the triangle (index into the mesh's triangles) and the point's
    // barycentric weights in it. Other colliders: (0, 0), -1 and (1, 0, 0).
    Vec2 textureCoord{0.0f};
    int triangleIndex = -1;
    Vec3 barycentricCoordinate{1.0f, 0.0f, 0.0f};

    // The collider's object and its transform; null when nothing was hit.
    GameObject* gameObject() const;
    Transform* transform() const;
};

} // namespace engine
