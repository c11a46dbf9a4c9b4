/*
 * Clamps linear progress, then maps it through one closed-form curve per ease, keeping no state
 * between calls.
 */
#include "engine/flow/Ease.hpp"

#include <algorithm>

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;

float Cube(float x) {
    return x * x * x;
}

} // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        // The halves meet at t = 0.5, where the second gives 1 - 2 * 0.5 * 0.5 = 0.5.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return Cube(t);
    case Ease::OutCubic:
        return 1.0f - Cube(1.0f - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * Cube(t) : 1.0f - 4.0f * Cube(1.0f - t);
    case Ease::InBack:
        return (kBackOvershoot + 1.0f) * Cube(t) - kBackOvershoot * t * t;
    case Ease::OutBack: {
        // u runs from -1 to 0; t = 0.5 gives about 1.088, already past the end value.
        const float u = t - 1.0f;
        return 1.0f + (kBackOvershoot + 1.0f) * Cube(u) + kBackOvershoot * u * u;
    }
    }
    return t;
}

} // namespace engine
