#pragma once

// The engine's vector types and rotation conventions: y up, the camera looks
// along +z, a positive angle about y turns clockwise seen from above, Euler
// angles in degrees applied z, then x, then y, read back in 0..360.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation of `degrees` about `axis` (need not be unit length).
Quat AngleAxis(float degrees, Vec3 axis);

// Euler angles (degrees) applied z, then x, then y.
Quat EulerToQuat(Vec3 degrees);

// The Euler angles of a rotation, each in [0, 360).
Vec3 QuatToEuler(Quat rotation);

// Brings an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

// The rotation whose forward is `forward` and whose up is as close to `up` as
// it can be; identity for a zero forward.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

} // namespace engine
