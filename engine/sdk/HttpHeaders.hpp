#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace engine {

// Only http:// and https:// URLs are fetched: settings come from a file, and a
// URL there must not reach files or other protocols.
bool HasWebScheme(std::string_view url);

// The delay of a "Retry-After: <seconds>" header line (any case, capped at a
// day); nothing for any other line.
std::optional<std::chrono::seconds> RetryAfterFrom(std::string_view headerLine);

} // namespace engine
