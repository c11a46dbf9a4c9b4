// The loop in a browser tab. The page calls back once per animation frame,
// so a frame is one call; nothing may block between frames. The loop is
// entered by the toolchain's simulated infinite loop: it unwinds out of main
// without running destructors and leaves the stack of main and its callers
// where it is, so the session they built (runtime, scene, window, renderer)
// lives on for the page's lifetime. What this file keeps itself is on the heap.
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Window.hpp"

#include <SDL_timer.h>
#include <algorithm>
#include <emscripten/emscripten.h>

namespace engine {
namespace {

struct PageLoop {
    Runtime& runtime;
    Window& window;
    FrameLoopOptions options;
    bool fixedStep = false;
    Uint64 last = 0;
    int frame = 0;
};

void Step(void* argument) {
    auto& loop = *static_cast<PageLoop*>(argument);
    if (FrameLoopDone(loop.options, loop.frame)) {
        emscripten_cancel_main_loop();
        loop.runtime.SetRenderHook({});
        loop.runtime.SetInputHook({});
        Log::Info("Ran {} frames", loop.frame);
        return;
    }
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    loop.runtime.SetInputHook([&loop] {
        Input::BeginFrame();
        if (loop.window.PumpEvents()) {
            Application::Quit();
        }
        if (loop.options.script != nullptr && loop.options.script->Apply(loop.frame)) {
            Application::Quit();
        }
        if (loop.options.feedInput) {
            loop.options.feedInput(loop.frame);
        }
    });
    float dt = Time::kFixedStep;
    if (!loop.fixedStep) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A hidden tab gets no frames: its first one back is not one huge step.
        dt = std::clamp(static_cast<float>(static_cast<double>(now - loop.last) /
                                           static_cast<double>(SDL_GetPerformanceFrequency())),
                        0.0f, 0.1f);
        loop.last = now;
    }
    loop.runtime.Step(dt);
    // The browser paces the frames: what a frame costs is its own work.
    RecordFrameWork(static_cast<float>(SecondsSince(frameStart)));
    if (loop.options.afterFrame) {
        loop.options.afterFrame(loop.frame);
    }
    loop.window.Present();
    ++loop.frame;
}

} // namespace

int RunWindowed(Runtime& runtime, Window& window, std::function<void()> draw,
                const FrameLoopOptions& options) {
    Application::ClearQuitRequest();
    runtime.SetRenderHook(std::move(draw));
    // Kept for the page's lifetime, as the session is.
    auto* loop = new PageLoop{runtime, window, options};
    loop->fixedStep = options.script != nullptr || options.frames > 0;
    Time::SetFixedStep(loop->fixedStep);
    loop->last = SDL_GetPerformanceCounter();
    // Paced by the browser's animation frames; does not return.
    emscripten_set_main_loop_arg(&Step, loop, 0, 1);
    return 0;
}

} // namespace engine
