/*
 * Reads and writes PNG files as tightly packed, bottom-up RGBA8 pixels, logging the reason for
 * each failure. ReadPng loads the file and passes its bytes to DecodePng, which checks size and
 * chunk structure before SDL_image sees them; FromSurface then converts the decoded surface and
 * flips its rows. WritePng checks the pixel count, flips the rows into a new surface and saves
 * that. The functions keep no state between calls.
 */
#include "engine/assets/Png.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Widened before multiplying, so that a large width does not overflow int.
std::size_t RowBytes(int width) {
    return static_cast<std::size_t>(width) * 4;
}

// SDL surfaces run top-down; the engine runs bottom-up.
std::optional<PngImage> FromSurface(SDL_Surface* loaded, std::string_view what) {
    // Takes ownership at once, so the surface is freed on every return below. A null surface is
    // how a failed decode arrives here.
    SurfacePtr owned(loaded);
    if (!owned) {
        Log::Error("Cannot read image {}: {}", what, IMG_GetError());
        return std::nullopt;
    }
    // Most files decode as RGBA already: only the others are converted (a copy).
    const bool rgbaAlready = owned->format->format == SDL_PIXELFORMAT_RGBA32;
    SurfacePtr converted(rgbaAlready ? nullptr
                                     : SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // Borrowed from whichever of the two owners holds the RGBA pixels; both live until the
    // function returns.
    const SDL_Surface* rgba = rgbaAlready ? owned.get() : converted.get();
    if (rgba == nullptr) {
        Log::Error("Cannot convert image {}: {}", what, SDL_GetError());
        return std::nullopt;
    }
    PngImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(RowBytes(image.width) * static_cast<std::size_t>(image.height));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // The surface's pitch may be larger than the row itself, so only RowBytes are taken from each
    // row. In a picture 3 rows high, source row 0 goes to row 2, row 1 stays and row 2 goes to row
    // 0.
    for (int row = 0; row < image.height; ++row) {
        const std::uint8_t* from =
            source + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(row);
        std::memcpy(image.pixels.data() +
                        RowBytes(image.width) * static_cast<std::size_t>(image.height - 1 - row),
                    from, RowBytes(image.width));
    }
    return image;
}

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Widens each byte before shifting, so the result depends on neither the sign of int nor the
// machine's byte order: 00 00 01 02 gives 258.
std::uint32_t BigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Why the bytes are not a whole PNG file, or nothing when they are: the
// signature, then chunks that each fit in the data, up to IEND. SDL_image
// picks its decoder by the content whatever type it is asked for (a "PNG"
// that is an SVG went to the SVG reader), and libpng, fed a chunk longer than
// what is left, warns forever instead of failing: only whole PNG files reach
// the decoder.
std::optional<std::string_view> NotAWholePng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        return "not a PNG file";
    }
    std::size_t at = kSignature.size();
    // A chunk has 12 bytes besides its data: 4 of length, 4 of type and 4 of checksum. The
    // subtraction cannot wrap, because at starts within the data and each step has been checked to
    // stay there.
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = BigEndian32(bytes.data() + at);
        // PNG limits a chunk length to 31 bits. The second test compares with what is left rather
        // than adding to at, so a huge length cannot overflow it.
        if (length > 0x7fffffffU || length > bytes.size() - at - 12) {
            return "a chunk runs past the end of the file (cut short or damaged)";
        }
        // Bytes after IEND are not looked at, and checksums are not compared here.
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) {
            return std::nullopt;
        }
        // An IHDR chunk with 13 bytes of data moves at from 8 to 33.
        at += 12 + std::size_t{length};
    }
    return "the file ends before its last chunk (cut short)";
}

} // namespace

std::optional<PngImage> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // The iterators read the stream's buffer directly and leave its state alone, so a failed open
    // still shows here. An existing but empty file passes and is reported by DecodePng as having
    // no data.
    if (!in && !in.eof()) {
        Log::Error("Cannot open image {}: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    return DecodePng(bytes, file.string());
}

std::optional<PngImage> DecodePng(std::span<const std::uint8_t> bytes, std::string_view what) {
    if (bytes.empty()) {
        Log::Error("Cannot read image {}: no data", what);
        return std::nullopt;
    }
    // SDL takes the size as an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("Cannot read image {}: {} bytes are too many", what, bytes.size());
        return std::nullopt;
    }
    if (const auto damage = NotAWholePng(bytes)) {
        Log::Error("Cannot read image {}: {}", what, *damage);
        return std::nullopt;
    }
    // The stream only points at the caller's bytes, which must stay valid until it is closed
    // below.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        Log::Error("Cannot read image {}: {}", what, SDL_GetError());
        return std::nullopt;
    }
    // IMG_LoadPNG_RW leaves the stream open. FromSurface has read the error text by the time the
    // stream is closed, and the surface has its own pixels.
    std::optional<PngImage> image = FromSurface(IMG_LoadPNG_RW(stream), what);
    SDL_RWclose(stream);
    return image;
}

bool WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> pixels) {
    const std::string path = file.string();
    // The copy below relies on this exact size: 2x2 needs 16 bytes. The signs are tested first,
    // since a negative side would turn into a huge unsigned number.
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
        // Surface row 0 is the top of the picture, so it takes the last row of the input.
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
