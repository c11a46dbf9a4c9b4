/*
 * Draws the alpha mask of a rounded rectangle on the CPU and wraps it as a sliced sprite.
 * RoundedRectSprite brings its arguments into range, looks the shape up in a map of weak pointers,
 * and has MakeRoundedRect build the pixels only when no live sprite matches. The map owns nothing,
 * so a shape lives as long as its users hold it.
 */
#include "engine/ui/ShapeSprites.hpp"

#include "engine/render/Texture2D.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace engine {

namespace {

std::shared_ptr<Sprite> MakeRoundedRect(int radius, float blur) {
    const int pad = static_cast<int>(std::ceil(blur));
    const int corner = radius + pad;
    // Radius 8 with blur 2.5 gives a pad of 3, a corner of 11 and a size of 24, so the straight
    // middle spans texels 11 and 12.
    const int size = corner * 2 + 2; // two texels of straight middle to stretch
    std::vector<Color32> pixels(static_cast<std::size_t>(size * size));
    const float r = static_cast<float>(radius);
    const float soft = std::max(1.0f, blur);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded shape, measured from the nearest corner centre.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float lo = static_cast<float>(corner);
            const float hi = static_cast<float>(size - corner);
            const float dx = px < lo ? lo - px : (px > hi ? px - hi : 0.0f);
            const float dy = py < lo ? lo - py : (py > hi ? py - hi : 0.0f);
            const float outside = std::sqrt(dx * dx + dy * dy) - r;
            // The edge itself gets coverage 0.5, and the ramp reaches 1 and 0 half of `soft`
            // inside and outside it. Without blur that is half a texel each way.
            const float coverage = std::clamp(0.5f - outside / soft, 0.0f, 1.0f);
            const float shaped = blur > 0.0f ? coverage * coverage * (3.0f - 2.0f * coverage) : coverage;
            pixels[static_cast<std::size_t>(x + y * size)] = {255, 255, 255, Color32::ToByte(shaped)};
        }
    }
    auto texture = std::make_shared<Texture2D>(size, size, Color32{255, 255, 255, 0}, "rounded rect");
    texture->SetPixels32(pixels);
    texture->Apply();
    const auto edge = static_cast<float>(corner);
    return Sprite::FromTexture(std::move(texture), Vec4{edge, edge, edge, edge});
}

} // namespace

std::shared_ptr<const Sprite> RoundedRectSprite(int radius, float blur) {
    radius = std::clamp(radius, 1, 512);
    // A NaN in the key would break the ordering std::map needs, so a blur that is not finite
    // becomes 0.
    blur = std::isfinite(blur) ? std::clamp(blur, 0.0f, 256.0f) : 0.0f;
    // One texture per shape: every panel of a radius shares it, and so its draw call.
    static std::map<std::pair<int, float>, std::weak_ptr<const Sprite>> made;
    const std::pair<int, float> key{radius, blur};
    // Indexing adds an empty entry for a new shape; that and an expired one both lock to null and
    // lead to a build.
    if (auto existing = made[key].lock()) {
        return existing;
    }
    auto sprite = MakeRoundedRect(radius, blur);
    made[key] = sprite;
    return sprite;
}

} // namespace engine
