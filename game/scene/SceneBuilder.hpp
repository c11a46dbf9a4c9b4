#pragma once

namespace engine {
class Scene;
}

namespace spritz {

// Builds the play scene: the services and managers every screen relies on.
void BuildPlayScene(engine::Scene& scene);

} // namespace spritz
