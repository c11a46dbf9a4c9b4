#pragma once

#include "engine/render/GameLoop.hpp"

namespace spritz::app {

// `spritz --ui-demo [--screenshot FILE[@FRAME]]`: a popup built from the UI
// toolkit animating in with "Show", in a window (or SDL's offscreen driver).
// With a screenshot it runs until the popup rests (or the asked frame);
// without, until the window closes. Returns the exit code.
int RunUiDemo(engine::GameLoopSettings loop);

} // namespace spritz::app
