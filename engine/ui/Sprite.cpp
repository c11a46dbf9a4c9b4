#include "engine/ui/Sprite.hpp"

#include "engine/core/Log.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <cstring>

namespace engine {

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

std::shared_ptr<SpriteTexture> SpriteTexture::Solid(int width, int height, Color fill, std::string name) {
    auto texture = std::make_shared<SpriteTexture>();
    texture->name = std::move(name);
    texture->width = std::max(1, width);
    texture->height = std::max(1, height);
    const std::uint8_t texel[4] = {ToByte(fill.x), ToByte(fill.y), ToByte(fill.z), ToByte(fill.w)};
    texture->rgba.resize(static_cast<std::size_t>(texture->width * texture->height) * 4);
    for (std::size_t i = 0; i < texture->rgba.size(); i += 4) {
        std::memcpy(&texture->rgba[i], texel, 4);
    }
    return texture;
}

UiRect Sprite::uvRect() const {
    if (!texture || texture->width <= 0 || texture->height <= 0) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const auto w = static_cast<float>(texture->width);
    const auto h = static_cast<float>(texture->height);
    return {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const SpriteTexture> texture, Vec4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture ? texture->name : std::string{};
    sprite->pixels = {0.0f, 0.0f, texture ? static_cast<float>(texture->width) : 0.0f,
                      texture ? static_cast<float>(texture->height) : 0.0f};
    sprite->texture = std::move(texture);
    sprite->border = border;
    return sprite;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path, Vec4 border) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        Log::Warning("LoadSprite: cannot read '{}': {}", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        Log::Warning("LoadSprite: cannot convert '{}': {}", path, SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<SpriteTexture>();
    texture->name = path;
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->rgba.resize(static_cast<std::size_t>(rgba->w * rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // Files store the top row first; our textures keep the bottom row first.
        std::memcpy(&texture->rgba[static_cast<std::size_t>(rgba->h - 1 - y) * row],
                    source + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return Sprite::FromTexture(std::move(texture), border);
}

} // namespace engine
