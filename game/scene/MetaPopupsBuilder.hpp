#pragma once

#include "game/scene/SceneContext.hpp"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace spritz {

struct LevelCatalog;

class PlayScene;
class Theme;

// The screens between levels that are still simple panels (PopupBuilder-shaped):
// key chest, surprise gift, spray upgrade, shop, inventory with its preview,
// daily and holiday popups. Each has the button that moves on, tagged "Primary".
// `catalog` gives the inventory its groups; null leaves them empty.
void BuildMetaPopups(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene,
                     const LevelCatalog* catalog);

// The daily and holiday managers with their level lists, and the ad controller.
void BuildMetaServices(engine::Scene& scene, const LevelCatalog* catalog);

} // namespace spritz
