/*
 * Converts a window size to text such as 540x960 and back, and keeps it in a small file. Parse
 * splits the text at the first x, reads both numbers with Side and leaves the range check to Of.
 * Load trims what it read before parsing, so the newline that Save writes does no harm.
 */
#include "engine/platform/WindowSize.hpp"

#include "engine/core/Log.hpp"

#include <charconv>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// The whole text must be one number: "540px" stops early and fails, and so does a value too large
// for int. A minus sign is accepted here, and Of rejects the negative result.
std::optional<int> Side(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string WindowSize::ToString() const {
    return std::to_string(width) + "x" + std::to_string(height);
}

std::optional<WindowSize> WindowSize::Of(int width, int height) {
    const auto fits = [](int side) { return side >= kSmallest && side <= kLargest; };
    if (!fits(width) || !fits(height)) {
        return std::nullopt;
    }
    return WindowSize{width, height};
}

std::optional<WindowSize> WindowSize::Parse(std::string_view text) {
    // A second x ends up in the height: "540x960x2" leaves "960x2", which Side refuses.
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = Side(text.substr(0, cross));
    const auto height = Side(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return Of(*width, *height);
}

std::optional<WindowSize> WindowSize::Load(const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    // A few bytes hold any size; a longer file is not ours.
    std::string text(64, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts off the unused zero bytes, which Trimmed would not remove. A file that cannot be opened
    // gives empty text and so the fallback.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (const auto size = Parse(Trimmed(text))) {
        return size;
    }
    const WindowSize fallback;
    Log::Warning("The remembered window size in {} is not a size; opening at {}", file.string(),
                 fallback.ToString());
    return fallback;
}

bool WindowSize::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::trunc);
    out << ToString() << '\n';
    // Forces buffered text out now, so that a failed write shows in the check below.
    out.flush();
    if (!out) {
        Log::Warning("Cannot remember the window size in {}", file.string());
        return false;
    }
    return true;
}

} // namespace engine
