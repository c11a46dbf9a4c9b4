#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace spritz {

class PlayScene;
class Theme;

// The key chest: the top prize, the 3×3 grid of boxes with their prize
// cards, the key slots, the pick hint, the extra-keys video and the two
// leave buttons (the one that moves on tagged "Primary").
void BuildChest(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene);

} // namespace spritz
