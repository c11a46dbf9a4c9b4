#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace spritz {

using WallClock = std::chrono::system_clock;

// "YYYY-MM-DD HH:MM:SS" in local time, and back; nullopt for any other text.
std::string FormatLocalDateTime(WallClock::time_point time);
std::optional<WallClock::time_point> ParseLocalDateTime(const std::string& text);
// 23:59:59 of the local day of `time`.
WallClock::time_point EndOfLocalDay(WallClock::time_point time);
// A span as hours, minutes and seconds of at least two digits each ("07:05:09");
// a negative span reads "00:00:00".
std::string CountdownText(std::chrono::seconds left);

} // namespace spritz
