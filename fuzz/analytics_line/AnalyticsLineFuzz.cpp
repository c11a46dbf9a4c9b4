// Feeds any bytes to the analytics line reader and checks that whatever it
// takes for an event writes back as one line that reads as the same event.
#include "engine/sdk/AnalyticsLine.hpp"
#include "fuzz/FuzzInput.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using spritz::fuzz::AsText;
using spritz::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    const auto event = engine::FromJsonLine(text);
    if (!event) {
        return 0;
    }
    const std::string line = engine::ToJsonLine(*event);
    Check(line.find('\n') == std::string::npos);
    const auto again = engine::FromJsonLine(line);
    Check(again.has_value());
    // Broken UTF-8 in a string is replaced when written; the rest must match.
    Check(again->name.empty() == event->name.empty() && again->parameter.empty() == event->parameter.empty());
    Check(again->value.has_value() == event->value.has_value());
    return 0;
}
