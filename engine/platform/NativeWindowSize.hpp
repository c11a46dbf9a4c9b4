#pragma once

#include <optional>

struct SDL_Window;

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The size the window system really gave `window`, where SDL only knows the
// size it asked for: under X with no window manager a full-screen request
// is never granted, yet SDL reports the desktop's size from then on. Nothing
// where the window system cannot be asked (offscreen, the browser, Wayland,
// which grants what SDL reports).
std::optional<PixelSize> NativeWindowSize(SDL_Window* window);

} // namespace engine
