#pragma once

#include "engine/platform/InputScript.hpp"

#include <cstdint>
#include <functional>

namespace engine {

class Runtime;
class Window;

struct FrameLoopOptions {
    // Frames to run; 0 runs until a quit request (Application::Quit, the
    // window closing, or the script's "quit").
    int frames = 0;
    // Replayed input; also makes a windowed run step a fixed 1/60 s, so a
    // script ends in the same state with and without a window.
    const InputScript* script = nullptr;
    // Another input source (a bot playing like a player), called each frame
    // after the script with the frame number, before the frame's Update.
    std::function<void(int frame)> feedInput;
    // Called after each frame (frame number from 0), before it is shown:
    // screenshots, checks. The frame's picture is still in the back buffer.
    std::function<void(int frame)> afterFrame;
};

// The last frame's own work in seconds: its input, update and drawing (and
// showing it, where that does not wait for the display), without the wait
// that holds the loop to its frame rate. A frame-time display shows it, so a
// capped game still tells what its frames cost. 0 before the first frame.
float LastFrameWork();
// The loops record each frame's; a test may stand in for them.
void RecordFrameWork(float seconds);
// Seconds from a reading of SDL's performance counter until now.
double SecondsSince(std::uint64_t counter);
// Whether a loop stops before `frame`: a quit request, or the frames asked for ran.
bool FrameLoopDone(const FrameLoopOptions& options, int frame);

// The loop with no window, GL or audio device: fixed 1/60 s steps, input
// only from the script. Returns the number of frames run.
int RunHeadless(Runtime& runtime, const FrameLoopOptions& options);

// The loop in a window: SDL events into Input, `draw` as the runtime's
// render hook, then the picture is shown. Without a script and a frame
// count it runs in real time at Application::targetFrameRate(); with either
// it steps a fixed 1/60 s as fast as the machine goes. In the browser the
// page owns the loop: this hands each frame to it and never returns (the
// callers' frames stay in place, see web/WindowLoop.cpp).
int RunWindowed(Runtime& runtime, Window& window, std::function<void()> draw,
                const FrameLoopOptions& options);

} // namespace engine
