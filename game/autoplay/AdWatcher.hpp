#pragma once

#include "engine/core/Math.hpp"

#include <optional>

namespace spritz {

// What the bot sees of a full-screen ad: whether one is up, and where its
// close button is once the ad has played to the end (the bot sits every ad
// out, so that a rewarded one pays).
struct AdOnScreen {
    bool up = false;
    std::optional<engine::Vec2> close;
};

AdOnScreen LookAtAd();

} // namespace spritz
