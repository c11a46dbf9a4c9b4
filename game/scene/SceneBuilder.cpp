#include "game/scene/SceneBuilder.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/BackgroundRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/gameplay/CameraScaler.hpp"
#include "game/ui/EventManager.hpp"
#include "game/ui/EventWaiter.hpp"

namespace spritz {
namespace {

// The level object turns at the origin; the camera looks at it along +z from
// a little above, the sun comes over the player's shoulder.
void BuildStage(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetActive(false);
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.AddComponent<engine::Camera>().SetFieldOfView(50.0f);
    cameraObject.AddComponent<CameraScaler>();
    cameraObject.transform().SetPosition({0.0f, 0.4f, -5.5f});
    cameraObject.transform().LookAt({0.0f, 0.0f, 0.0f});
    cameraObject.SetActive(true);

    scene.CreateObject("Sun").AddComponent<engine::DirectionalLight>().transform().SetEulerAngles(
        {38.0f, 28.0f, 0.0f});
    scene.CreateObject("Background").AddComponent<engine::BackgroundRenderer>();
}

} // namespace

void BuildPlayScene(engine::Scene& scene) {
    BuildStage(scene);

    engine::GameObject& events = scene.CreateObject("EventManager");
    events.AddComponent<EventManager>();
    events.AddComponent<EventWaiter>();

    // The player record is read before any component's first frame.
    engine::GameObject& game = scene.CreateObject("GameManager");
    auto& player = game.AddComponent<PlayerInfo>();
    player.Load();
    engine::Log::Info("Player record: level {}, money {}, keys {}", player.m_PlayerLevel, player.m_Money,
                      player.m_Key);
}

} // namespace spritz
