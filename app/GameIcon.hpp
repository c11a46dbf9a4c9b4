#pragma once

#include "engine/assets/Resources.hpp"
#include "engine/platform/Window.hpp"

namespace spritz::app {

// The game's icon from its content (the desktop icon's picture), for the
// window; empty, with the decoder's log line, when the file is missing or
// damaged.
engine::WindowIcon GameIcon(const engine::Resources& content);

} // namespace spritz::app
