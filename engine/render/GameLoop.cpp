/*
 * Runs a Runtime to its end, in a window or headless, and turns the outcome into an exit code. The
 * settings are copied into a heap-held WindowedRun together with the window, the renderer and the
 * frame log, and the per-frame callbacks reach them through one raw pointer. A windowed frame
 * draws the scene and then the overlay between BeginFrame and EndFrame; the after-frame hook logs,
 * takes the screenshot and polls for a stop.
 */
#include "engine/render/GameLoop.hpp"

#include "engine/core/Log.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"

#include <chrono>
#include <fstream>
#include <memory>

namespace engine {

namespace {

// What a run keeps while frames go by. On the heap: in a browser the frames
// are called by the page after RunWindowed has left this function's stack.
struct WindowedRun {
    GameLoopSettings settings;
    // Declared before the renderer: members are destroyed in reverse order, so the renderer goes
    // first, while the window still exists.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    int shotFrame = 0;
    // Kept apart from saved so that the end can tell a frame that never came from a file that
    // could not be written.
    bool reached = false;
    bool saved = false;
    std::ofstream frameLog;
    // Starts when the run is made, so the first logged frame also counts opening the window and
    // building the shaders.
    std::chrono::steady_clock::time_point lastFrameEnd = std::chrono::steady_clock::now();

    void LogFrame(int frame) {
        const auto now = std::chrono::steady_clock::now();
        const std::chrono::duration<double, std::milli> spent = now - lastFrameEnd;
        lastFrameEnd = now;
        const FrameStats& stats = renderer->stats();
        frameLog << frame << ' ' << spent.count() << ' ' << stats.drawCalls << ' ' << stats.textureUploads
                 << ' ' << stats.uploadedBytes << ' '
                 << (settings.describeScreen ? settings.describeScreen() : "-") << '\n';
    }
};

} // namespace

int RunGameLoop(Runtime& runtime, const GameLoopSettings& settings) {
    FrameLoopOptions loop;
    loop.frames = settings.frames;
    loop.script = settings.script;
    loop.feedInput = settings.feedInput;

    auto run = std::make_unique<WindowedRun>();
    run->settings = settings;
    // An unset std::function throws when called, hence the test before the call.
    const auto checkStop = [stopRequested = settings.stopRequested] {
        if (stopRequested && stopRequested()) {
            Application::Quit();
        }
    };
    if (!settings.headless) {
        run->window = Window::Open(settings.window);
        run->renderer = run->window ? Renderer::Create() : nullptr;
        // Covers both failures: no window, and a window whose renderer could not be made.
        if (!run->renderer) {
            run->renderer.reset();
            run->window.reset();
            Log::Warning("No window or renderer: running headless instead");
        }
    }
    if (!run->renderer) {
        if (!settings.screenshot.empty()) {
            Log::Error("A screenshot needs a window; none will be saved");
        }
        loop.afterFrame = [checkStop](int) { checkStop(); };
        const int frames = RunHeadless(runtime, loop);
        Log::Info("Ran {} frames headless", frames);
        return settings.screenshot.empty() ? 0 : 1;
    }

    // Frames count from 0: a run of 300 saves frame 299 unless told otherwise.
    run->shotFrame = settings.screenshotFrame.value_or(settings.frames - 1);
    if (!settings.frameLog.empty()) {
        run->frameLog.open(settings.frameLog);
        if (!run->frameLog) {
            Log::Error("Cannot write the frame log {}", settings.frameLog);
        }
        run->frameLog << "frame ms draw_calls uploads uploaded_bytes screen\n";
    }
    // std::function needs copyable captures, which a unique_ptr is not; run stays the owner until
    // this function returns.
    WindowedRun* state = run.get();
    loop.afterFrame = [state, checkStop](int frame) {
        if (state->frameLog.is_open()) {
            state->LogFrame(frame);
        }
        if (!state->settings.screenshot.empty() && frame == state->shotFrame) {
            state->reached = true;
            state->saved = state->renderer->SaveScreenshot(state->settings.screenshot);
        }
        checkStop();
    };
    const int frames = RunWindowed(
        runtime, *run->window,
        [state, &runtime] {
            state->renderer->BeginFrame();
            state->renderer->RenderScene(runtime.scene());
            if (state->settings.drawOverlay) {
                state->settings.drawOverlay(*state->renderer);
            }
            state->renderer->EndFrame();
        },
        loop);
    Log::Info("Ran {} frames, {} draw calls in the last", frames, run->renderer->stats().drawCalls);
    if (settings.windowSizeAtEnd) {
        settings.windowSizeAtEnd(run->window->windowedWidth(), run->window->windowedHeight());
    }
    if (!settings.screenshot.empty() && !run->reached) {
        Log::Error("No screenshot saved: frame {} was not reached ({} frames ran)", run->shotFrame, frames);
        return 1;
    }
    if (!settings.screenshot.empty() && !run->saved) {
        Log::Error("No screenshot saved: frame {} could not be written to {}", run->shotFrame,
                   settings.screenshot);
        return 1;
    }
    return 0;
}

} // namespace engine
