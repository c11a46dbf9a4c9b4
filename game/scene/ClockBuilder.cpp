#include "game/scene/ClockBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/sdk/Analytics.hpp"
#include "game/scene/SceneContext.hpp"
#include "game/services/GameClock.hpp"

namespace spritz {

void BuildGameClock(engine::Scene& scene, const SceneContext& context) {
    auto& clock = scene.CreateObject("GameClock").AddComponent<GameClock>();
    if (context.clockStart) {
        clock.StartAt(*context.clockStart);
    } else if (context.headless) {
        clock.StartAt(WallClock::now());
    }
    // Events are stamped with the game's time, so a run started on another
    // day (--clock) reports that day.
    engine::Analytics::SetClock([] { return LocalNow(); });
}

} // namespace spritz
