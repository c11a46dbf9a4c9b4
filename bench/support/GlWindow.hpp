#pragma once

#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"

#include <memory>

namespace spritz::bench {

// The one GL window (no vsync, fixed size) and renderer of a benchmark
// program, opened at its first use with the size that use asks for; both
// null where no GL context can be made (SDL_VIDEODRIVER=offscreen makes one
// without a display).
struct GlWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;

    static GlWindow& Open(const char* title, int width, int height) {
        static GlWindow gl = [&] {
            GlWindow g;
            g.window = engine::Window::Open({title, width, height, false, false, {}});
            if (g.window) {
                g.renderer = engine::Renderer::Create();
            }
            return g;
        }();
        return gl;
    }
};

} // namespace spritz::bench
