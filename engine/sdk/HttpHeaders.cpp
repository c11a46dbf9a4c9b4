/*
 * Holds the URL scheme check made before a transfer and the Retry-After reading done for its
 * header lines.
 */
#include "engine/sdk/HttpHeaders.hpp"

#include <string>

namespace engine {

bool HasWebScheme(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

std::optional<std::chrono::seconds> RetryAfterFrom(std::string_view headerLine) {
    constexpr std::string_view kRetryAfter = "retry-after:";
    // A line with nothing after the colon gives no delay.
    if (headerLine.size() <= kRetryAfter.size()) {
        return std::nullopt;
    }
    std::string lower(headerLine.substr(0, kRetryAfter.size()));
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (lower != kRetryAfter) {
        return std::nullopt;
    }
    long seconds = 0;
    // Blanks and the line end are passed over: " 120\r\n" goes 1, 12, 120.
    for (const char c : headerLine.substr(kRetryAfter.size())) {
        if (c >= '0' && c <= '9' && seconds < 86'400) {
            seconds = seconds * 10 + (c - '0');
        }
    }
    return std::chrono::seconds(seconds);
}

} // namespace engine
