#pragma once

#include "engine/assets/AssetError.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace spritz {

// An RGBA8 picture on the CPU with the engine's layout: rows bottom-up,
// pixel (x, y) at x + y * width, four bytes each.
struct LevelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t* At(int x, int y) { return pixels.data() + Offset(x, y); }
    const std::uint8_t* At(int x, int y) const { return pixels.data() + Offset(x, y); }
    std::size_t Offset(int x, int y) const { return 4 * static_cast<std::size_t>(y * width + x); }
};

// Reads a PNG file; on failure appends an error for `field` of `descriptor`.
std::optional<LevelImage> ReadLevelImage(const std::filesystem::path& file, const std::string& descriptor,
                                         const std::string& field, engine::AssetErrors& errors);

// Writes a PNG file; false when it cannot be written.
bool WriteLevelImage(const std::filesystem::path& file, const LevelImage& image);

} // namespace spritz
