#pragma once

#include "engine/core/Scene.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/UiRenderer.hpp"

#include <memory>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace spritz {

// The scene drawn as the game draws a frame (the cameras, then the
// interface), through GL on SDL's offscreen driver (ctest sets it), at the
// screen's size. One window for the test program, as large as the largest
// screen the tests use: a smaller screen is drawn into its lower left part.
class DrawnScreen {
  public:
    static constexpr int kLargestWidth = 2048;
    static constexpr int kLargestHeight = 2400;

    // Null when the machine has no GL (the tests that need it skip).
    static DrawnScreen* Get() {
        static std::unique_ptr<DrawnScreen> drawn = [] {
#if defined(__SANITIZE_ADDRESS__)
            // Mesa keeps a few hundred bytes from its start-up until the process ends: not ours.
            __lsan::ScopedDisabler driverStartUp;
#endif
            auto made = std::unique_ptr<DrawnScreen>(new DrawnScreen);
            // The window tells Screen its own size: the test's screen stays.
            const int width = engine::Screen::width();
            const int height = engine::Screen::height();
            engine::WindowOptions options;
            options.title = "tests";
            options.width = kLargestWidth;
            options.height = kLargestHeight;
            options.resizable = false;
            options.vsync = false;
            made->m_window = engine::Window::Open(options);
            if (made->m_window) {
                made->m_renderer = engine::Renderer::Create();
            }
            engine::Screen::SetSize(width, height);
            return made->m_renderer ? std::move(made) : nullptr;
        }();
        return drawn.get();
    }

    // RGBA8 rows bottom-up, Screen::width() x Screen::height().
    std::vector<engine::Color32> Draw(engine::Scene& scene) {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa keeps a little from the first draw of each shader program until the process ends.
        __lsan::ScopedDisabler driverFirstDraws;
#endif
        m_renderer->BeginFrame();
        m_renderer->RenderScene(scene);
        m_ui.Draw(*m_renderer, scene);
        std::vector<engine::Color32> pixels = m_renderer->ReadPixels();
        m_renderer->EndFrame();
        return pixels;
    }

  private:
    DrawnScreen() = default;

    std::unique_ptr<engine::Window> m_window;
    std::unique_ptr<engine::Renderer> m_renderer;
    engine::UiRenderer m_ui;
};

} // namespace spritz
