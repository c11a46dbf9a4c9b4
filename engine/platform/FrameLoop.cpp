/*
 * Runs the game without a window in fixed steps until the frame count or a quit request ends it,
 * and keeps the last frame's measured work time. Each round feeds input through the runtime's
 * hook, steps, records the time and then calls the after-frame callback.
 */
#include "engine/platform/FrameLoop.hpp"

#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Input.hpp"

#include <SDL_timer.h>

namespace engine {

bool FrameLoopDone(const FrameLoopOptions& options, int frame) {
    return Application::quitRequested() || (options.frames > 0 && frame >= options.frames);
}

namespace {

float& FrameWork() {
    static float seconds = 0.0f;
    return seconds;
}

} // namespace

double SecondsSince(std::uint64_t counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

float LastFrameWork() {
    return FrameWork();
}

void RecordFrameWork(float seconds) {
    FrameWork() = seconds;
}

int RunHeadless(Runtime& runtime, const FrameLoopOptions& options) {
    // A quit request left from an earlier run would end this one before its first frame.
    Application::ClearQuitRequest();
    Time::SetFixedStep(true);
    int frame = 0;
    while (!FrameLoopDone(options, frame)) {
        runtime.SetInputHook([&] {
            Input::BeginFrame();
            if (options.script != nullptr && options.script->Apply(frame)) {
                Application::Quit();
            }
            if (options.feedInput) {
                options.feedInput(frame);
            }
        });
        const Uint64 start = SDL_GetPerformanceCounter();
        runtime.Step(Time::kFixedStep);
        RecordFrameWork(static_cast<float>(SecondsSince(start)));
        if (options.afterFrame) {
            options.afterFrame(frame);
        }
        ++frame;
    }
    // The hook holds references to this function's locals, so it must be gone before they are.
    runtime.SetInputHook({});
    Time::SetFixedStep(false);
    return frame;
}

} // namespace engine
