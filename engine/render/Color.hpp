#pragma once

#include "engine/core/Math.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A colour with float channels, 0..1 for ordinary colours.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    Vec4 ToVec4() const { return {r, g, b, a}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static Color Lerp(const Color& from, const Color& to, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
};

// A colour as four bytes, the layout of texture pixels.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

    // Each channel clamped to 0..1, times 255, rounded half to even.
    static Color32 FromColor(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }

    static std::uint8_t ToByte(float channel) {
        const float scaled = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
        // nearbyint follows the default rounding mode: halves to even.
        return static_cast<std::uint8_t>(std::nearbyint(scaled));
    }
};

static_assert(sizeof(Color32) == 4, "texture pixels are packed RGBA8");

} // namespace engine
