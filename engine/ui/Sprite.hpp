#pragma once

#include "engine/ui/UiRect.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Pixels a sprite cuts from: RGBA8, rows bottom-up, pixel (x, y) at x + y * w.
// The GPU copy belongs to the renderer, which re-uploads when `version` grows.
struct SpriteTexture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 1;

    // Every pixel of colour `fill`; used for plain rectangles and fallbacks.
    static std::shared_ptr<SpriteTexture> Solid(int width, int height, Color fill, std::string name);
};

// A rectangle of a texture (an atlas entry, or a whole PNG), with the borders
// that stay unstretched when the sprite is drawn sliced.
struct Sprite {
    std::string name;
    std::shared_ptr<const SpriteTexture> texture;
    UiRect pixels;     // the area of the texture, in texels
    Vec4 border{0.0f}; // left, bottom, right, top, in texels
    float pixelsPerUnit = 1.0f;

    Vec2 size() const { return pixels.size() / pixelsPerUnit; }
    // The area as texture coordinates.
    UiRect uvRect() const;
    bool hasBorder() const { return border != Vec4{0.0f}; }

    // The whole of a texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const SpriteTexture> texture,
                                               Vec4 border = Vec4{0.0f});
};

// Reads a PNG into a sprite. A missing or unreadable file is logged and
// gives null; the image then draws its colour alone.
std::shared_ptr<Sprite> LoadSprite(const std::string& path, Vec4 border = Vec4{0.0f});

} // namespace engine
