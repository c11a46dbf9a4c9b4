#pragma once

#include "engine/ui/UiRect.hpp"

namespace test_support {

// Two screen rectangles share some area (rectangles that only touch do not).
inline bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

// `inner` lies within `outer`, give or take `slack` on every side.
inline bool Inside(const engine::UiRect& inner, const engine::UiRect& outer, float slack = 0.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.max().x <= outer.max().x + slack && inner.max().y <= outer.max().y + slack;
}

} // namespace test_support
