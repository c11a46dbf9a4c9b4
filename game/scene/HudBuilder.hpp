#pragma once

#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace spritz {

class Theme;
class UIIngame;

struct Hud {
    UIIngame* ingame = nullptr;
    engine::RectTransform* aimCircle = nullptr;
    // The rows across the top (buttons, level, progress, keys): the camera
    // frames the object below them.
    std::vector<engine::RectTransform*> topRows;
};

// The in-game HUD popup: level caption and progress bar at the top, three
// key slots top right, pause and settings buttons, cheer banners, the
// tutorial hint, and the aim circle (a separate child of the canvas, inactive).
Hud BuildHud(engine::GameObject& canvas, const Theme& theme);

} // namespace spritz
