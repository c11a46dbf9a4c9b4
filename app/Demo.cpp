/*
 * Runs the demo scene under the game loop, driven by a replayed input script. RunDemo settles the
 * script first, so a file that cannot be loaded ends the run with code 1 before a runtime exists;
 * without a file the built-in stroke is used. ParseScreenshotTarget stands apart and only splits a
 * string.
 */
#include "app/Demo.hpp"

#include "app/DemoScene.hpp"
#include "app/DemoSpray.hpp"
#include "app/GameIdentity.hpp"
#include "engine/core/Log.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/render/GameLoop.hpp"

#include <charconv>

namespace spritz::demo {

bool ParseScreenshotTarget(const std::string& text, std::string& file, std::optional<int>& frame) {
    const std::size_t at = text.rfind('@');
    if (at == std::string::npos) {
        file = text;
        frame.reset();
        return !file.empty();
    }
    int value = 0;
    const char* begin = text.data() + at + 1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Requiring the parse to reach the end refuses "40x". Both outputs are still untouched when
    // this returns false.
    if (error != std::errc{} || stop != end || value < 0 || at == 0) {
        return false;
    }
    file = text.substr(0, at);
    frame = value;
    return true;
}

int RunDemo(const DemoOptions& options) {
    std::optional<engine::InputScript> script;
    if (!options.script.empty()) {
        script = engine::InputScript::Load(options.script);
        if (!script) {
            return 1;
        }
    } else {
        script = engine::InputScript::Parse(kDemoStroke, "demo stroke");
    }
    engine::Runtime runtime;
    const DemoScene scene = BuildDemoScene(runtime.scene());
    engine::GameLoopSettings settings;
    settings.window.title = app::kTitle;
    settings.headless = options.headless;
    settings.frames = options.frames;
    // The settings only point at the script, so it must outlive the game loop.
    settings.script = &*script;
    settings.screenshot = options.screenshot;
    settings.screenshotFrame = options.screenshotFrame;
    const int exitCode = engine::RunGameLoop(runtime, settings);
    engine::Log::Info("Demo: {} brush stamps", scene.spray->stamps());
    return exitCode;
}

} // namespace spritz::demo
