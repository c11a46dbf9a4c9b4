#pragma once

namespace engine {
class Scene;
}

namespace spritz {

class LocalizeManager;
struct SceneContext;

// The localization manager's object. The manager picks the language
// (ctx.language, else the system's) and loads the text table as it is
// created, so build it before any label starts.
LocalizeManager& BuildLocalization(engine::Scene& scene, const SceneContext& ctx);

} // namespace spritz
