#pragma once

namespace engine {
class Scene;
}

namespace spritz {

struct SceneContext;

// The game's one clock: started at --clock when given, at the device's time
// in a headless run (so that simulated time moves it), else the wall clock.
void BuildGameClock(engine::Scene& scene, const SceneContext& context);

} // namespace spritz
