#pragma once

#include <algorithm>

namespace engine {

// A rectangle of whole pixels: x, y of its bottom-left pixel, then its size.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    friend constexpr bool operator==(const RectInt&, const RectInt&) = default;

    // The smallest rectangle holding both; an empty side is ignored.
    static RectInt Union(const RectInt& a, const RectInt& b) {
        if (a.empty()) {
            return b;
        }
        if (b.empty()) {
            return a;
        }
        const int left = std::min(a.x, b.x);
        const int bottom = std::min(a.y, b.y);
        return {left, bottom, std::max(a.xMax(), b.xMax()) - left, std::max(a.yMax(), b.yMax()) - bottom};
    }

    // The part of `r` inside `bounds` (empty when they do not meet).
    static RectInt Intersect(const RectInt& r, const RectInt& bounds) {
        const int left = std::max(r.x, bounds.x);
        const int bottom = std::max(r.y, bounds.y);
        const int right = std::min(r.xMax(), bounds.xMax());
        const int top = std::min(r.yMax(), bounds.yMax());
        if (right <= left || top <= bottom) {
            return {};
        }
        return {left, bottom, right - left, top - bottom};
    }
};

} // namespace engine
