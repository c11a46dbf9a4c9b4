/*
 * Runs the game in a window until FrameLoopDone ends it, and returns the number of frames run.
 * Each turn sets the input hook, steps the runtime, calls afterFrame, presents, and sleeps off the
 * rest of the target frame time. Within the hook, Input::BeginFrame comes first, then window
 * events, the script and feedInput.
 */
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Window.hpp"

#include <SDL_timer.h>
#include <SDL_video.h>
#include <algorithm>

namespace engine {

int RunWindowed(Runtime& runtime, Window& window, std::function<void()> draw,
                const FrameLoopOptions& options) {
    Application::ClearQuitRequest();
    // A script or a frame count gives every step the same length and turns off the sleep below, so
    // such runs do not depend on the clock.
    const bool fixedStep = options.script != nullptr || options.frames > 0;
    Time::SetFixedStep(fixedStep);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    runtime.SetRenderHook(std::move(draw));
    // With vsync, showing the frame waits for the display: that wait is the cap, not work.
    const bool showingWaits = SDL_GL_GetSwapInterval() != 0;
    int frame = 0;
    while (!FrameLoopDone(options, frame)) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        runtime.SetInputHook([&] {
            Input::BeginFrame();
            if (window.PumpEvents()) {
                Application::Quit();
            }
            if (options.script != nullptr && options.script->Apply(frame)) {
                Application::Quit();
            }
            if (options.feedInput) {
                options.feedInput(frame);
            }
        });
        float dt = Time::kFixedStep;
        if (!fixedStep) {
            const Uint64 now = SDL_GetPerformanceCounter();
            // A long stall (a drag of the window, a breakpoint) is not replayed as one huge step.
            dt = std::clamp(static_cast<float>(static_cast<double>(now - last) / ticksPerSecond), 0.0f, 0.1f);
            last = now;
        }
        runtime.Step(dt);
        // Taken before afterFrame, so the time that callback uses is not counted as work.
        const double work = SecondsSince(frameStart);
        if (options.afterFrame) {
            options.afterFrame(frame);
        }
        const Uint64 showStart = SDL_GetPerformanceCounter();
        window.Present();
        RecordFrameWork(static_cast<float>(work + (showingWaits ? 0.0 : SecondsSince(showStart))));
        ++frame;
        const int fps = Application::targetFrameRate();
        if (!fixedStep && fps > 0) {
            const double budget = 1.0 / fps;
            // Measured from this frame's clock reading, so presenting counts too. At 60 fps the
            // budget is about 16.7 ms; after 10 ms spent, the remaining 6.7 is cut to a 6 ms
            // delay.
            const double spent = SecondsSince(last);
            if (spent < budget) {
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
            }
        }
    }
    // The input hook refers to locals of this function, so it must not outlive the call.
    runtime.SetRenderHook({});
    runtime.SetInputHook({});
    Time::SetFixedStep(false);
    return frame;
}

} // namespace engine
