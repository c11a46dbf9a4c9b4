#pragma once

namespace engine {
class GameObject;
}

namespace spritz {

class PlayScene;
class Theme;

// The daily and holiday collections on screen: their entry buttons on the
// HUD (which the managers show and hide), the daily popup with its six day
// tiles and countdown, and the holiday popup with a tile per collection.
// The HUD ("PopupIngame") is built first; the managers too.
void BuildTimedCollections(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene);

} // namespace spritz
