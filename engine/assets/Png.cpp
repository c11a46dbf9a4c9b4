#include "engine/assets/Png.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::size_t RowBytes(int width) {
    return static_cast<std::size_t>(width) * 4;
}

// SDL surfaces run top-down; the engine runs bottom-up.
std::optional<PngImage> FromSurface(SDL_Surface* loaded, std::string_view what) {
    SurfacePtr owned(loaded);
    if (!owned) {
        Log::Error("Cannot read image {}: {}", what, IMG_GetError());
        return std::nullopt;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Error("Cannot convert image {}: {}", what, SDL_GetError());
        return std::nullopt;
    }
    PngImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(RowBytes(image.width) * static_cast<std::size_t>(image.height));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < image.height; ++row) {
        const std::uint8_t* from =
            source + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(row);
        std::memcpy(image.pixels.data() +
                        RowBytes(image.width) * static_cast<std::size_t>(image.height - 1 - row),
                    from, RowBytes(image.width));
    }
    return image;
}

// SDL_image picks its decoder by the content, whatever type it is asked for:
// a "PNG" that is really an SVG, a GIF or a TGA would go through that decoder
// instead. Only PNG data reaches the PNG decoder; anything else is refused.
std::optional<PngImage> DecodeOnlyPng(SDL_RWops* stream, std::string_view what) {
    std::optional<PngImage> image;
    if (IMG_isPNG(stream) == 0) {
        Log::Error("Cannot read image {}: not a PNG file", what);
    } else {
        image = FromSurface(IMG_LoadPNG_RW(stream), what);
    }
    SDL_RWclose(stream);
    return image;
}

} // namespace

std::optional<PngImage> ReadPng(const std::filesystem::path& file) {
    const std::string path = file.string();
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream == nullptr) {
        Log::Error("Cannot open image {}: {}", path, SDL_GetError());
        return std::nullopt;
    }
    return DecodeOnlyPng(stream, path);
}

std::optional<PngImage> DecodePng(std::span<const std::uint8_t> bytes, std::string_view what) {
    if (bytes.empty()) {
        Log::Error("Cannot read image {}: no data", what);
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        Log::Error("Cannot read image {}: {}", what, SDL_GetError());
        return std::nullopt;
    }
    return DecodeOnlyPng(stream, what);
}

bool WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> pixels) {
    const std::string path = file.string();
    if (width <= 0 || height <= 0 || pixels.size() != RowBytes(width) * static_cast<std::size_t>(height)) {
        Log::Error("Cannot write image {}: {} bytes do not make a {}x{} RGBA picture", path, pixels.size(),
                   width, height);
        return false;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error("Cannot write image {}: {}", path, SDL_GetError());
        return false;
    }
    auto* target = static_cast<std::uint8_t*>(surface->pixels);
    for (int row = 0; row < height; ++row) {
        std::memcpy(target + static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(row),
                    pixels.data() + RowBytes(width) * static_cast<std::size_t>(height - 1 - row),
                    RowBytes(width));
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Error("Cannot write image {}: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
