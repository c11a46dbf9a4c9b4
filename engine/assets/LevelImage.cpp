/*
 * Converts between PNG files and LevelImage, whose RGBA rows run bottom-up, by way of SDL
 * surfaces. Reading loads the whole file, checks signature and size, decodes, converts to RGBA and
 * copies the rows in reverse; problems are appended to the caller's error list under the
 * descriptor and field that named the image. Writing runs the same row copy the other way and
 * reports only success or failure.
 */
#include "engine/assets/LevelImage.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

namespace engine {
namespace {

// Largest width or height accepted, which limits the RGBA pixels to 8192 * 8192 * 4 bytes, or 256
// MiB.
constexpr int kMaxSide = 8192;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool IsPng(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The length is tested first so that memcmp cannot read past a short file.
    return bytes.size() >= sizeof(kSignature) &&
           std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) == 0;
}

} // namespace

std::optional<LevelImage> ReadLevelImage(const std::filesystem::path& file, const std::string& descriptor,
                                         const std::string& field, LevelErrors& errors) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        errors.push_back({descriptor, field, "file not found: " + file.filename().string()});
        return std::nullopt;
    }
    // SDL reads straight from this memory without copying it, so it must live until decoding is
    // done.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                          std::istreambuf_iterator<char>());
    const auto fail = [&] {
        errors.push_back({descriptor, field, "not a readable PNG image: " + file.filename().string()});
        return std::nullopt;
    };
    // The SDL call below takes the size as an int, so a larger file is refused before the cast.
    if (!IsPng(bytes) || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return fail();
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the source, also when decoding fails, so it must not be closed
    // again here.
    const SurfacePtr decoded(source != nullptr ? IMG_LoadTyped_RW(source, 1, "PNG") : nullptr);
    if (!decoded || decoded->w <= 0 || decoded->h <= 0 || decoded->w > kMaxSide || decoded->h > kMaxSide) {
        return fail();
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any platform, which the plain row copy
    // relies on.
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return fail();
    }
    LevelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are copied one by one because a surface may pad them: pitch is the distance between its
    // rows, while ours are exactly width * 4 bytes. With height 3, source row 0 lands in row 2.
    for (int y = 0; y < image.height; ++y) {
        // A PNG starts at the top row; ours start at the bottom.
        std::memcpy(image.At(0, image.height - 1 - y), pixels + static_cast<std::size_t>(y) * rgba->pitch,
                    row);
    }
    return image;
}

bool WriteLevelImage(const std::filesystem::path& file, const LevelImage& image) {
    // The row copies below trust these sizes: a 2x2 image must hold exactly 16 bytes. Testing the
    // signs first keeps a negative side out of the unsigned product.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        return false;
    }
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(pixels + static_cast<std::size_t>(y) * surface->pitch, image.At(0, image.height - 1 - y),
                    row);
    }
    // IMG_SavePNG returns 0 on success.
    return IMG_SavePNG(surface.get(), file.string().c_str()) == 0;
}

} // namespace engine
