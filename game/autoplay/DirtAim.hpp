#pragma once

#include "engine/core/Math.hpp"

#include <optional>

namespace engine {
class Camera;
}

namespace spritz {

class WaterSplash;

// Where on screen the stream should hit to wash the most dirt still showing:
// rays through a grid of screen points find the level's surfaces, and each
// hit scores the dirty texels of the mask around it.
struct DirtAim {
    engine::Vec2 screen{0.0f};
    int score = 0; // dirty samples under the brush there; 0 = nothing to wash
};

struct DirtAimSearch {
    engine::Vec2 screenSize{540.0f, 960.0f};
    float step = 16.0f; // grid spacing, pixels
    // Only points inside this box (the part of the screen a finger can aim at).
    engine::Vec2 min{0.0f};
    engine::Vec2 max{540.0f, 960.0f};
};

// The best aim over the whole box, or nothing when no dirt is in sight.
std::optional<DirtAim> FindDirtAim(const WaterSplash& splash, const engine::Camera& camera,
                                   const DirtAimSearch& search);
// The best aim within `radius` pixels of `around` (a sweep goes on from there).
std::optional<DirtAim> FindDirtAimNear(const WaterSplash& splash, const engine::Camera& camera,
                                       const DirtAimSearch& search, engine::Vec2 around, float radius);
// The dirt score of one screen point.
int ScoreAim(const WaterSplash& splash, const engine::Camera& camera, engine::Vec2 screen);

} // namespace spritz
