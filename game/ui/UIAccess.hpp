#pragma once

#include "engine/core/Math.hpp"
#include "game/core/PopupName.hpp"

namespace engine {
class Transform;
}

namespace spritz {

class UIIngame;

// How the layers above reach the screens.

// The play scene's HUD; null without a play scene or when it has none.
UIIngame* CurrentHud();
// Opens and closes popups through the popup host; nothing happens in a scene
// without one.
void OpenPopup(PopupName name, bool anim = true);
void ClosePopup(PopupName name);
// Where a transform's origin lies in the local space of `space` (layouts
// settled first), so an effect parented to `space` can start or end on it.
engine::Vec3 PositionIn(const engine::Transform& space, const engine::Transform& target);

} // namespace spritz
