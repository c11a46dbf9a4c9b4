#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"

#include <string>

namespace engine {
class Camera;
class Scene;
class Transform;
} // namespace engine

namespace spritz {

// Where a 3D display stands, far from the play area so the game's camera
// never sees it, and how its own camera looks at it.
struct DisplayStageLook {
    engine::Vec3 origin{0.0f};
    engine::Vec3 cameraOffset{0.0f, 0.0f, -10.0f}; // from the origin
    engine::Vec3 lookAtOffset{0.0f};               // from the origin
    float fieldOfView = 34.0f;
    engine::Color backdrop{0.0f, 0.0f, 0.0f, 0.0f};
};

// The camera that shows a display, inactive; under `parent` when one is
// given (it then comes and goes with it).
engine::Camera& AddDisplayCamera(engine::Scene& scene, const std::string& name, const DisplayStageLook& look,
                                 engine::Transform* parent = nullptr);

// A slowly turning stand a display's model goes on.
engine::Transform& AddTurntable(engine::Scene& scene, engine::Transform& parent);

} // namespace spritz
