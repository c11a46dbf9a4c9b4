#pragma once

#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace engine::testing {

// One offscreen window and renderer for the whole test program: SDL's
// offscreen driver (set by ctest) draws with Mesa through EGL, no display.
struct GlTestContext {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;

    static GlTestContext& Get() {
        static GlTestContext context = [] {
            GlTestContext c;
            c.window = Window::Open({});
            if (c.window) {
                c.renderer = Renderer::Create();
            }
            return c;
        }();
        return context;
    }
};

} // namespace engine::testing

// Rendering tests need GL; without any (no EGL at all) they say so and skip.
#define REQUIRE_GL()                                                                                         \
    do {                                                                                                     \
        if (!::engine::testing::GlTestContext::Get().renderer) {                                             \
            GTEST_SKIP() << "no OpenGL ES 3.0 / GL 3.3 context on this machine";                             \
        }                                                                                                    \
    } while (false)
