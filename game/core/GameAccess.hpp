#pragma once

#include "game/core/GameMode.hpp"

namespace spritz {

class PlayerInfo;

// How any layer reaches the level controller's state. Each layer above has
// its own such header for what it owns (UIAccess, ServiceAccess, MetaAccess).

// The player record of the running game: the level controller's, or, in a
// scene without one (a screen tried on its own), the first record the scene
// holds. Null when there is neither.
PlayerInfo* CurrentPlayer();
// The mode of the loaded level; normal without a level controller.
GAME_MODE CurrentMode();
// A level is won and the next one not yet loaded (GameManager::IsWinPending).
bool IsWinPending();
// The level controller's next level (of the current mode).
void AdvanceLevel();

} // namespace spritz
