#pragma once

#include "engine/ui/UiRect.hpp"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

// A rectangle of a texture (an atlas entry, or a whole PNG), with the borders
// that stay unstretched when the sprite is drawn sliced.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    UiRect pixels;     // the area of the texture, in texels
    Vec4 border{0.0f}; // left, bottom, right, top, in texels
    float pixelsPerUnit = 1.0f;

    Vec2 size() const { return pixels.size() / pixelsPerUnit; }
    // The area as texture coordinates.
    UiRect uvRect() const;
    bool hasBorder() const { return border != Vec4{0.0f}; }

    // The whole of a texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, Vec4 border = Vec4{0.0f});
};

// Reads a PNG into a sprite. A missing or unreadable file is logged and
// gives null; the image then draws its colour alone.
std::shared_ptr<Sprite> LoadSprite(const std::string& path, Vec4 border = Vec4{0.0f});

} // namespace engine
