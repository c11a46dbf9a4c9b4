#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/BackgroundRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>
#include <memory>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::testing {

// One offscreen window and renderer for the whole test program: SDL's
// offscreen driver (set by ctest) draws with Mesa through EGL, no display.
struct GlTestContext {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;

    // One frame through every shader of the engine, so the driver's first-use
    // work is done.
    void WarmUp() {
        Scene scene;
        scene.CreateObject("Camera").AddComponent<Camera>().transform().SetPosition({0.0f, 0.0f, -3.0f});
        scene.CreateObject("Background").AddComponent<BackgroundRenderer>();
        scene.CreateObject("Unlit").AddComponent<MeshRenderer>(MakeQuad(),
                                                               std::make_shared<Material>("Unlit"));
        auto& particles = scene.CreateObject("Particles").AddComponent<ParticleSystem>();
        particles.Emit(4);
        const SpriteVertex quad[4] = {{{0, 0}, {0, 0}, Color::White()},
                                      {{8, 0}, {1, 0}, Color::White()},
                                      {{0, 8}, {0, 1}, Color::White()},
                                      {{8, 8}, {1, 1}, Color::White()}};
        renderer->BeginFrame();
        renderer->RenderScene(scene);
        renderer->DrawSprites(nullptr, quad);
        renderer->EndFrame();
        renderer->ReadPixels();
    }

    static GlTestContext& Get() {
        static GlTestContext context = [] {
#if defined(__SANITIZE_ADDRESS__)
            // Mesa keeps a few hundred bytes from its start-up and from the
            // first draw of each shader until the process ends (a bare SDL
            // window with a GL context does the same): those are not ours.
            __lsan::ScopedDisabler driverStartUp;
#endif
            GlTestContext c;
            c.window = Window::Open({});
            if (c.window) {
                c.renderer = Renderer::Create();
            }
            if (c.renderer) {
                c.WarmUp();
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
