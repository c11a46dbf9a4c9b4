#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// A picture as the engine lays out textures: RGBA8, rows bottom-up, pixel
// (x, y) at 4 * (x + y * width).
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes a PNG file (any colour type; converted to RGBA8). Empty, with a log
// line naming the file, when it is missing or not a readable PNG.
std::optional<PngImage> ReadPng(const std::filesystem::path& file);
// The same from bytes in memory; `what` names the source in the log line.
std::optional<PngImage> DecodePng(std::span<const std::uint8_t> bytes, std::string_view what = "PNG data");

// Writes RGBA8 pixels (rows bottom-up) as a PNG file; false, with a log
// line, when the size does not match or the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> pixels);

} // namespace engine
