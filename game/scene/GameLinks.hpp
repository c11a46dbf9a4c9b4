#pragma once

#include "game/core/GameManagerLinks.hpp"
#include "game/gameplay/WaterSplashLinks.hpp"
#include "game/ui/PopupResultLinks.hpp"

#include <memory>

namespace spritz {

// The play scene's side of the links that the lower layers own: each call
// finds the scene's single instance it needs at that moment (the HUD, the
// popup host, the managers, sound) and does nothing when it is absent, so a
// test's small scene may hold only some of them.
std::shared_ptr<WaterSplashLinks> MakeWaterSplashLinks();
std::shared_ptr<GameManagerLinks> MakeGameManagerLinks();
std::shared_ptr<PopupResultLinks> MakePopupResultLinks();

} // namespace spritz
