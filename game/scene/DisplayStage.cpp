/*
 * Creates the two scene objects a 3D display needs besides its models: a camera that is off until
 * someone activates it, and a stand that turns by itself.
 */
#include "game/scene/DisplayStage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "game/gameplay/SelfRotate.hpp"

namespace spritz {

namespace {
// A full turn takes 360 / 18 = 20 seconds.
constexpr float kTurnSpeed = 18.0f; // degrees per second
} // namespace

engine::Camera& AddDisplayCamera(engine::Scene& scene, const std::string& name, const DisplayStageLook& look,
                                 engine::Transform* parent) {
    engine::GameObject& camera = scene.CreateObject(name, parent);
    camera.SetActive(false);
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetFieldOfView(look.fieldOfView);
    lens.SetBackgroundColor(look.backdrop);
    // Placed before LookAt, because the aim depends on where the camera stands. An origin at y
    // -200 with an offset of 2 puts it at -198.
    camera.transform().SetPosition(look.origin + look.cameraOffset);
    camera.transform().LookAt(look.origin + look.lookAtOffset);
    return lens;
}

engine::Transform& AddTurntable(engine::Scene& scene, engine::Transform& parent) {
    engine::GameObject& turntable = scene.CreateObject("Turntable", &parent);
    turntable.AddComponent<SelfRotate2>().m_Speed = kTurnSpeed;
    return turntable.transform();
}

} // namespace spritz
