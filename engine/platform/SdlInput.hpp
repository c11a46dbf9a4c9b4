#pragma once

#include "engine/core/Math.hpp"

#include <SDL_events.h>

namespace engine {

// How window coordinates (SDL's points, top-left origin) map to screen pixels
// (drawable pixels, bottom-left origin) on a high-DPI display.
struct PointerMapping {
    Vec2 windowSize{1.0f};   // in SDL's window units
    Vec2 drawableSize{1.0f}; // in pixels

    Vec2 FromWindow(float x, float y) const;
    // Touch events come in 0..1 of the window.
    Vec2 FromNormalized(float x, float y) const;
};

// Feeds one SDL event into Input. Mouse events that SDL synthesises from
// touches are skipped, so a finger never presses twice. Returns true when
// the event asks the program to end (the window was closed).
bool FeedInput(const SDL_Event& event, const PointerMapping& mapping);

} // namespace engine
