/*
 * Formats a time point as UTC text with milliseconds.
 */
#include "engine/sdk/UtcTime.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace engine {

std::string FormatUtcTime(std::chrono::system_clock::time_point time) {
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // The calendar part needs whole seconds; the remainder is padded to three digits, so 1005 ms
    // ends in 01.005Z.
    const auto seconds = static_cast<std::time_t>(millis / 1000);
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(seconds), millis % 1000);
}

} // namespace engine
