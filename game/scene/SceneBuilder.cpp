#include "game/scene/SceneBuilder.hpp"

#include "engine/core/Scene.hpp"
#include "game/ui/EventManager.hpp"
#include "game/ui/EventWaiter.hpp"

namespace spritz {

void BuildPlayScene(engine::Scene& scene) {
    engine::GameObject& events = scene.CreateObject("EventManager");
    events.AddComponent<EventManager>();
    events.AddComponent<EventWaiter>();
}

} // namespace spritz
