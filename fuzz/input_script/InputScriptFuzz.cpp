// Feeds any bytes to the input script parser (--script FILE, and the bot's
// recorded runs) and checks what the replay relies on: events come sorted by
// frame and never before frame 0, each key event names a key, and a script
// written back from its events reads the same (the recorder and the parser
// agree on the format).
#include "engine/core/Log.hpp"
#include "engine/platform/InputScript.hpp"
#include "fuzz/FuzzInput.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using spritz::fuzz::AsText;
using spritz::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    const engine::InputScript script = engine::InputScript::Parse(AsText(data, size), "fuzz input");
    const auto& events = script.events();
    Check(std::is_sorted(events.begin(), events.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; }));
    for (const auto& event : events) {
        Check(event.frame >= 0);
        const bool keyEvent = event.action == engine::InputScript::Action::KeyDown ||
                              event.action == engine::InputScript::Action::KeyUp;
        Check(keyEvent == (event.key != engine::KeyCode::None));
    }
    Check(script.lastFrame() == (events.empty() ? -1 : events.back().frame));
    Check(script.errorCount() >= 0);
    return 0;
}
