#pragma once

#include "engine/platform/SdlInput.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

// The picture a desktop shows for the window (title bar, task switcher):
// RGBA8, rows top-down, pixel (x, y) at 4 * (x + y * width). Empty: the
// desktop's default.
struct WindowIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

struct WindowOptions {
    std::string title; // what the title bar shows
    int width = 540;   // portrait 9:16
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    WindowIcon icon;
};

// An SDL window with an OpenGL context: GLES 3.0 first (what phones and the
// web run), GL 3.3 core when the driver offers no GLES. Works under X,
// Wayland and SDL's offscreen driver (EGL, no display server).
class Window {
  public:
    // Null, with a log line saying why, when no window or context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool isGles() const { return m_gles; }
    // Polls pending events into Input and keeps Screen's size current;
    // true when the user asked to close the window.
    bool PumpEvents();
    void Present();
    // Makes this window's GL context the current one (after another window's was).
    void MakeCurrent();
    // Re-reads the drawable size (after a resize) into Screen.
    void UpdateScreenSize();
    // Between a window and the desktop's full screen (F11 and Alt+Enter do it
    // in PumpEvents).
    void ToggleFullscreen();
    bool isFullscreen() const { return m_fullscreen; }
    // The size of the window when it is not full screen, in window units:
    // what a later run opens at.
    int windowedWidth() const { return m_windowedWidth; }
    int windowedHeight() const { return m_windowedHeight; }
    const PointerMapping& pointerMapping() const { return m_mapping; }

  private:
    Window(SDL_Window* window, void* context, bool gles);

    SDL_Window* m_window;
    void* m_context;
    bool m_gles;
    PointerMapping m_mapping;
    bool m_fullscreen = false;
    int m_windowedWidth = 0;
    int m_windowedHeight = 0;
};

} // namespace engine
