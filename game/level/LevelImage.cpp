/*
 * Turns a PNG on disk into a LevelImage and back. Reading takes the whole file into memory, checks
 * its signature, decodes it and then checks the size; a failure at any of these steps adds one
 * error and returns nothing. Writing hands the size and pixels straight to the encoder.
 */
#include "game/level/LevelImage.hpp"

#include "engine/assets/Png.hpp"

#include <cstring>
#include <fstream>
#include <iterator>

namespace spritz {
namespace {

constexpr int kMaxSide = 8192;
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};

} // namespace

std::optional<LevelImage> ReadLevelImage(const std::filesystem::path& file, const std::string& descriptor,
                                         const std::string& field, engine::AssetErrors& errors) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        errors.push_back({descriptor, field, "file not found: " + file.filename().string()});
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                          std::istreambuf_iterator<char>());
    // The size test must come first: memcmp on an empty or 5-byte file would read past its end.
    const bool isPng =
        bytes.size() >= sizeof(kSignature) && std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) == 0;
    std::optional<engine::PngImage> decoded = isPng ? engine::DecodePng(bytes, file.string()) : std::nullopt;
    // A side of 8192 passes; 8193 gives the same error as undecodable data.
    if (!decoded || decoded->width <= 0 || decoded->height <= 0 || decoded->width > kMaxSide ||
        decoded->height > kMaxSide) {
        errors.push_back({descriptor, field, "not a readable PNG image: " + file.filename().string()});
        return std::nullopt;
    }
    return LevelImage{decoded->width, decoded->height, std::move(decoded->pixels)};
}

bool WriteLevelImage(const std::filesystem::path& file, const LevelImage& image) {
    return engine::WritePng(file, image.width, image.height, image.pixels);
}

} // namespace spritz
