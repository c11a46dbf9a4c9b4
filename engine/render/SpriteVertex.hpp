#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"

namespace engine {

// One corner of a screen-space quad: pixels from the bottom left, texture
// coordinate, tint. Quads are four corners: bottom-left, bottom-right,
// top-left, top-right.
struct SpriteVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

} // namespace engine
