#include "engine/platform/FrameLoop.hpp"

#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Input.hpp"

namespace engine {
bool FrameLoopDone(const FrameLoopOptions& options, int frame) {
    return Application::quitRequested() || (options.frames > 0 && frame >= options.frames);
}

int RunHeadless(Runtime& runtime, const FrameLoopOptions& options) {
    Application::ClearQuitRequest();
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
        runtime.Step(Time::kFixedStep);
        if (options.afterFrame) {
            options.afterFrame(frame);
        }
        ++frame;
    }
    runtime.SetInputHook({});
    return frame;
}

} // namespace engine
