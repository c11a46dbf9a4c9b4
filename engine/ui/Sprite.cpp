/*
 * Turns textures or PNG files into sprites and converts a sprite's texel area to texture
 * coordinates.
 */
#include "engine/ui/Sprite.hpp"

#include "engine/render/Texture2D.hpp"

namespace engine {

UiRect Sprite::uvRect() const {
    if (!texture) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    // In a 256 by 256 texture, a 64 by 32 area at (128, 0) becomes (0.5, 0, 0.25, 0.125).
    return {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, Vec4 border) {
    auto sprite = std::make_shared<Sprite>();
    // A null texture still yields a sprite, with no name and its default area.
    if (texture) {
        sprite->name = texture->name();
        sprite->pixels = {0.0f, 0.0f, static_cast<float>(texture->width()),
                          static_cast<float>(texture->height())};
    }
    // Moved last, because the name and size above are read through the pointer.
    sprite->texture = std::move(texture);
    sprite->border = border;
    return sprite;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path, Vec4 border) {
    auto texture = Texture2D::LoadPng(path); // logs what went wrong
    return texture ? Sprite::FromTexture(std::move(texture), border) : nullptr;
}

} // namespace engine
