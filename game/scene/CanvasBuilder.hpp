#pragma once

#include "game/scene/SceneContext.hpp"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Scene;
} // namespace engine

namespace spritz {

class PlayScene;
class Theme;
class UIIngame;
class UIManager;

// Adds one screen (its popup object under the canvas) to the play canvas.
using PopupBuilder =
    std::function<void(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene)>;

struct PlayCanvas {
    engine::GameObject* canvas = nullptr;
    PlayScene* playScene = nullptr;
    UIManager* uiManager = nullptr;
    UIIngame* ingame = nullptr;
    engine::RectTransform* aimCircle = nullptr;     // hidden until the spray shows it
    std::vector<engine::RectTransform*> hudTopRows; // see Hud::topRows
};

// The play canvas (1080 x 1920 reference, scaled to fit), its event system,
// the UIManager, PlayScene, the HUD, the settings, pause and rate panels,
// stand-ins for the remaining generic screens, and every popup of
// `extraPopups` in order. The builders run while the canvas is still
// inactive, so PlayScene collects every popup when it wakes. The HUD is open
// from the start.
PlayCanvas BuildPlayCanvas(engine::Scene& scene, const SceneContext& ctx,
                           const std::vector<PopupBuilder>& extraPopups);

} // namespace spritz
