#pragma once

#include "engine/core/Math.hpp"
#include "game/core/GameMode.hpp"
#include "game/ui/PopupName.hpp"

#include <string>

namespace engine {
class Transform;
}

namespace spritz {

class PlayerInfo;
class PopupInventory;
class UIIngame;

// The player record of the running game: the level controller's, or, in a
// scene without one (a screen tried on its own), the first record the scene
// holds. Null when there is neither.
PlayerInfo* CurrentPlayer();
// The mode of the loaded level; normal without a level controller.
GAME_MODE CurrentMode();
// The play scene's HUD and inventory popup; null without a play scene or
// when it has none.
UIIngame* CurrentHud();
PopupInventory* CurrentInventory();

// Opens and closes popups through the popup host; nothing happens in a scene
// without one.
void OpenPopup(PopupName name, bool anim = true);
void ClosePopup(PopupName name);
// Asks the ad controller for an interstitial (it applies its own pacing).
void AskForInterstitial();
// The level controller's next level (of the current mode).
void AdvanceLevel();
// The text of a text key in the current language; the key itself without a
// text table.
std::string TextOf(const std::string& key);

// Where a transform's origin lies in the local space of `space` (layouts
// settled first), so an effect parented to `space` can start or end on it.
engine::Vec3 PositionIn(const engine::Transform& space, const engine::Transform& target);

} // namespace spritz
