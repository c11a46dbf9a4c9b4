#pragma once

#include <optional>
#include <string>

namespace spritz::demo {

struct DemoOptions {
    int frames = 120;
    // Where to save a PNG of one frame (empty: none) and which frame
    // (nothing: the last one).
    std::string screenshot;
    std::optional<int> screenshotFrame;
    // Input to replay instead of the built-in stroke.
    std::string script;
    bool headless = false;
};

// Splits "shot.png@40" into the file and the frame; a name without "@N"
// keeps the frame empty. False for an "@" followed by something other than
// a frame number.
bool ParseScreenshotTarget(const std::string& text, std::string& file, std::optional<int>& frame);

// Runs the demo scene; returns the process exit code.
int RunDemo(const DemoOptions& options);

} // namespace spritz::demo
