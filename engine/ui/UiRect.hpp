#pragma once

#include "engine/core/Math.hpp"

namespace engine {

using Color = Vec4; // r, g, b, a in 0..1

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// An axis-aligned rectangle: x, y is the bottom-left corner.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

} // namespace engine
