#pragma once

namespace engine {
class GameObject;
}

namespace spritz {

class PlayScene;
class Theme;

// The spray upgrade: the equipped tool over a shine, the spray-level meter
// with the segment the video adds, the video button and the close button
// that comes after two seconds.
void BuildUpgrade(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene);

} // namespace spritz
