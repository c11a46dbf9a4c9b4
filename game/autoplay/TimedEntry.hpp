#pragma once

#include "engine/core/Math.hpp"

#include <optional>

namespace spritz {

// Where to tap to reach a daily or holiday level that can be played now: the
// HUD's daily button while a collection is open, else the holiday button
// while a level is left; nothing when neither has anything to play.
std::optional<engine::Vec2> PlayableTimedEntry();

} // namespace spritz
