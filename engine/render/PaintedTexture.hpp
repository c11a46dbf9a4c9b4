#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Texture2D.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A square texture of `size` texels painted by shade(uv), uv the texel's
// centre from (0, 0) to (1, 1) across it: the procedural sprites and
// surfaces drawn in code rather than loaded.
template <typename Shade>
std::shared_ptr<Texture2D> PaintTexture(int size, std::string name, Shade shade) {
    auto texture = std::make_shared<Texture2D>(size, size, Color32{}, std::move(name));
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                          (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
            pixels.push_back(Color32::FromColor(shade(uv)));
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

} // namespace engine
