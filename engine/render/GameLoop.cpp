#include "engine/render/GameLoop.hpp"

#include "engine/core/Log.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

int RunGameLoop(Runtime& runtime, const GameLoopSettings& settings) {
    FrameLoopOptions loop;
    loop.frames = settings.frames;
    loop.script = settings.script;
    loop.feedInput = settings.feedInput;
    const auto checkStop = [&] {
        if (settings.stopRequested && settings.stopRequested()) {
            Application::Quit();
        }
    };

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    if (!settings.headless) {
        window = Window::Open(settings.window);
        renderer = window ? Renderer::Create() : nullptr;
        if (!renderer) {
            renderer.reset();
            window.reset();
            Log::Warning("No window or renderer: running headless instead");
        }
    }
    if (!renderer) {
        if (!settings.screenshot.empty()) {
            Log::Error("A screenshot needs a window; none will be saved");
        }
        loop.afterFrame = [&](int) { checkStop(); };
        const int frames = RunHeadless(runtime, loop);
        Log::Info("Ran {} frames headless", frames);
        return settings.screenshot.empty() ? 0 : 1;
    }

    const int shotFrame = settings.screenshotFrame.value_or(settings.frames - 1);
    bool reached = false;
    bool saved = false;
    loop.afterFrame = [&](int frame) {
        if (!settings.screenshot.empty() && frame == shotFrame) {
            reached = true;
            saved = renderer->SaveScreenshot(settings.screenshot);
        }
        checkStop();
    };
    const int frames = RunWindowed(
        runtime, *window,
        [&] {
            renderer->BeginFrame();
            renderer->RenderScene(runtime.scene());
            if (settings.drawOverlay) {
                settings.drawOverlay(*renderer);
            }
            renderer->EndFrame();
        },
        loop);
    Log::Info("Ran {} frames, {} draw calls in the last", frames, renderer->stats().drawCalls);
    if (settings.windowSizeAtEnd) {
        settings.windowSizeAtEnd(window->windowedWidth(), window->windowedHeight());
    }
    if (!settings.screenshot.empty() && !reached) {
        Log::Error("No screenshot saved: frame {} was not reached ({} frames ran)", shotFrame, frames);
        return 1;
    }
    if (!settings.screenshot.empty() && !saved) {
        Log::Error("No screenshot saved: frame {} could not be written to {}", shotFrame,
                   settings.screenshot);
        return 1;
    }
    return 0;
}

} // namespace engine
