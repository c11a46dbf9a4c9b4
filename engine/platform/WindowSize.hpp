#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A desktop window's size in window units, as the command line and the
// remembered-size file write it: "540x960".
struct WindowSize {
    static constexpr int kSmallest = 160;
    static constexpr int kLargest = 16384;

    int width = 540; // portrait 9:16
    int height = 960;

    bool operator==(const WindowSize&) const = default;
    std::string ToString() const;
    // The size when each side is within kSmallest..kLargest.
    static std::optional<WindowSize> Of(int width, int height);
    // "WIDTHxHEIGHT" in decimal, each side within kSmallest..kLargest;
    // nothing for anything else.
    static std::optional<WindowSize> Parse(std::string_view text);

    // The size remembered in `file`: nothing when there is no file yet; the
    // default 540x960, with a log line, when the file holds no size.
    static std::optional<WindowSize> Load(const std::filesystem::path& file);
    // False, with a log line, when the file cannot be written.
    bool Save(const std::filesystem::path& file) const;
};

} // namespace engine
