#pragma once

namespace engine {
class GameObject;
}

namespace spritz {

class PlayScene;
class Theme;

// The result popup (PopupBuilder-shaped): level ribbon, keys earned, money
// counter, the next-level button, the collection panel over a dark backdrop
// with its picture filling up, and the daily reward panel.
void BuildResultPopup(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene);

} // namespace spritz
