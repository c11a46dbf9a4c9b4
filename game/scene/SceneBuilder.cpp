#include "game/scene/SceneBuilder.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/ui/EventManager.hpp"
#include "game/ui/EventWaiter.hpp"

namespace spritz {

void BuildPlayScene(engine::Scene& scene) {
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
