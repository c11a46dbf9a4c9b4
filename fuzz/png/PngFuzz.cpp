// Feeds any bytes to the PNG decoder (level targets and masks, sprites: files a
// broken download or a modder hands the game) and checks what the textures
// rely on: a picture that decodes has a positive size and exactly four bytes
// per pixel; one that does not gives nothing.
#include "engine/assets/Png.hpp"
#include "engine/core/Log.hpp"
#include "fuzz/FuzzInput.hpp"

#include <SDL_error.h>
#include <cstddef>
#include <cstdint>
#include <span>

using spritz::fuzz::Check;

// SDL keeps its error text in a buffer it allocates on the first error of a
// thread and keeps: made here, once, it is not taken for a leak of one input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("ready");
    engine::Log::SetLevel(engine::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = engine::DecodePng(std::span<const std::uint8_t>(data, size), "fuzz input");
    if (image) {
        Check(image->width > 0 && image->height > 0);
        Check(image->pixels.size() ==
              static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4);
    }
    return 0;
}
