#pragma once

#include <chrono>
#include <string>

namespace engine {

// "2026-12-23T03:40:25.123Z": the time stamps of event lines and log lines.
std::string FormatUtcTime(std::chrono::system_clock::time_point time);

} // namespace engine
