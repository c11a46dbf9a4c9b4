#pragma once

#include <optional>

namespace spritz::app {

// `spritz --ui-demo [--screenshot FILE[@FRAME]]`: a popup built from the UI
// toolkit animating in with "Show", in a window (or SDL's offscreen driver).
// Returns the exit code when the command line asks for the demo, else nothing.
std::optional<int> RunUiDemoIfAsked(int argc, char** argv);

} // namespace spritz::app
