#pragma once

#include "engine/ui/Sprite.hpp"

#include <memory>

namespace engine {

// A white rounded rectangle with smooth edges, ready to draw sliced at any
// size and tinted by the image's colour: panels, buttons and bars without
// an artist's sprite. `blur` widens the edge into a soft shadow. Equal shapes
// share one sprite (so change a copy, not the result).
std::shared_ptr<const Sprite> RoundedRectSprite(int radius, float blur = 0.0f);

} // namespace engine
