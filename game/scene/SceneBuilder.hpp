#pragma once

namespace engine {
class Scene;
}

namespace spritz {

struct SceneContext;

// Builds the play scene: the services first, then the stage, the screens,
// the water stream and the level controller last, so that every creation
// step has run before any first frame.
void BuildPlayScene(engine::Scene& scene, const SceneContext& context);

} // namespace spritz
