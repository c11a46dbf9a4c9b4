#pragma once

// Where the play camera stands: the level object turns about the vertical
// axis at the origin in front of it, and the camera looks at the origin.
// The level generator counts as dirt only the texels this camera can see
// while the object turns (nothing else can be reached by the stream), so the
// game's stage and the generator both read it from here.

namespace spritz::content {

inline constexpr float kPlayCameraHeight = 2.5f;   // above the turning object's origin
inline constexpr float kPlayCameraDistance = 5.5f; // back from the turning axis, along -z
inline constexpr float kPlayCameraFieldOfView = 50.0f;

} // namespace spritz::content
