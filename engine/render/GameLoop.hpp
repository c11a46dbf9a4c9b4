#pragma once

#include "engine/platform/InputScript.hpp"
#include "engine/platform/Window.hpp"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class Runtime;
class Renderer;

struct GameLoopSettings {
    bool headless = false;
    // The window's title (the program's) and size at the start (it may be resized and made
    // full screen while it runs).
    WindowOptions window;
    // Told the window's size out of full screen when a windowed run ends.
    std::function<void(int width, int height)> windowSizeAtEnd;
    int frames = 0; // 0: until a quit request
    const InputScript* script = nullptr;
    // Input from a bot, each frame after the script (see FrameLoopOptions).
    std::function<void(int frame)> feedInput;
    // Save this frame (default: the last one) as PNG; needs a window.
    std::string screenshot;
    std::optional<int> screenshotFrame;
    // Drawn after the scene each frame (the user interface).
    std::function<void(Renderer&)> drawOverlay;
    // Polled after each frame; true ends the run (a signal handler's flag).
    std::function<bool()> stopRequested;
    // When set, a windowed run writes a line per frame to this file: the frame,
    // the milliseconds since the frame before ended (its work and its showing),
    // its draw calls, textures sent and their bytes, and what describeScreen
    // says is on screen: where the hitches are, and on which screen.
    std::string frameLog;
    std::function<std::string()> describeScreen;
};

// Runs the runtime to the end: in a window with the renderer unless
// headless, or headless when no window can be opened (said in the log).
// Returns the exit code: 1 when a screenshot was asked for and not saved.
int RunGameLoop(Runtime& runtime, const GameLoopSettings& settings);

} // namespace engine
