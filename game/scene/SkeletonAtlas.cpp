/*
 * Copies the pixels of several sprites into one new texture, side by side in a single row. A first
 * pass measures the row and a second copies each sprite and returns a new one that covers its
 * area. Both passes must skip the same sprites and round the same way, or the copies would not fit
 * the measured width.
 */
#include "game/scene/SkeletonAtlas.hpp"

#include "engine/render/Texture2D.hpp"
#include "engine/ui/Sprite.hpp"

#include <algorithm>
#include <cmath>

namespace spritz {

namespace {

// Tested from left to right, so the texture and the size are read only once the sprite is known to
// exist.
bool HasPixels(const std::shared_ptr<const engine::Sprite>& sprite) {
    return sprite != nullptr && sprite->texture != nullptr && sprite->pixels.width > 0.0f &&
           sprite->pixels.height > 0.0f;
}

} // namespace

std::vector<std::shared_ptr<const engine::Sprite>>
PackIntoOneTexture(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites) {
    int width = 0;
    int height = 0;
    for (const auto& sprite : sprites) {
        if (HasPixels(sprite)) {
            width += static_cast<int>(std::lround(sprite->pixels.width));
            height = std::max(height, static_cast<int>(std::lround(sprite->pixels.height)));
        }
    }
    // Starts with a null per input, so skipped sprites keep their place and indexes still match
    // the caller's list.
    std::vector<std::shared_ptr<const engine::Sprite>> packed(sprites.size());
    // With nothing to copy, no texture is made.
    if (width == 0) {
        return packed;
    }
    auto atlas =
        std::make_shared<engine::Texture2D>(width, height, engine::Color32{0, 0, 0, 0}, "SkeletonAtlas");
    // Left edge of the next part: widths of 10.4 and 20.6 round to 10 and 21, so the second starts
    // at 10 and the row is 31 wide.
    int x = 0;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (!HasPixels(sprites[i])) {
            continue;
        }
        const engine::Sprite& source = *sprites[i];
        const int w = static_cast<int>(std::lround(source.pixels.width));
        const int h = static_cast<int>(std::lround(source.pixels.height));
        const int sx = static_cast<int>(std::lround(source.pixels.x));
        const int sy = static_cast<int>(std::lround(source.pixels.y));
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column) {
                // Parts start at row 0; above a shorter one the texture stays transparent.
                atlas->SetPixel32(x + column, row, source.texture->GetPixel32(sx + column, sy + row));
            }
        }
        auto part = std::make_shared<engine::Sprite>();
        part->name = source.name;
        part->texture = atlas;
        part->pixels =
            engine::UiRect{static_cast<float>(x), 0.0f, static_cast<float>(w), static_cast<float>(h)};
        part->pixelsPerUnit = source.pixelsPerUnit;
        packed[i] = std::move(part);
        x += w;
    }
    // One Apply after all the writes, instead of one for each part.
    atlas->Apply();
    return packed;
}

} // namespace spritz
