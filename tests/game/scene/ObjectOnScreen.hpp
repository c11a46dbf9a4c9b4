#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Aabb.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"

#include <cmath>
#include <limits>

namespace spritz {

// A rectangle of the screen in pixels, origin bottom left.
struct ScreenArea {
    engine::Vec2 centre{0.0f};
    engine::Vec2 half{0.0f};
};

// Where the colliders of `object` are on screen, seen by the main camera;
// the middle half of the screen when there is no camera or no collider.
inline ScreenArea ObjectOnScreen(engine::GameObject& object) {
    const engine::Vec2 screen{static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    ScreenArea area{screen * 0.5f, screen * 0.25f};
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return area;
    }
    engine::Vec2 low{std::numeric_limits<float>::max()};
    engine::Vec2 high{std::numeric_limits<float>::lowest()};
    for (const auto* collider : object.GetComponentsInChildren<engine::Collider>()) {
        const engine::Aabb box = collider->worldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 world{(corner & 1) != 0 ? box.max.x : box.min.x,
                                     (corner & 2) != 0 ? box.max.y : box.min.y,
                                     (corner & 4) != 0 ? box.max.z : box.min.z};
            const engine::Vec2 at{camera->WorldToScreenPoint(world)};
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
    }
    if (low.x < high.x && low.y < high.y) {
        area = {(low + high) * 0.5f, (high - low) * 0.5f};
    }
    return area;
}

// Where a finger rubbing `area` is at `seconds`: fast side to side over
// `across` of its half width, slowly up and down over `along` of its half
// height, a sixth of the screen below the point it cleans (the stream lands
// that far above the finger).
inline engine::Vec2 RubbingFinger(const ScreenArea& area, float seconds, float across, float along) {
    const engine::Vec2 aim = area.centre + area.half * engine::Vec2(across * std::sin(seconds * 5.0f),
                                                                    along * std::sin(seconds * 0.9f));
    return aim - engine::Vec2(0.0f, static_cast<float>(engine::Screen::height() / 6));
}

} // namespace spritz
