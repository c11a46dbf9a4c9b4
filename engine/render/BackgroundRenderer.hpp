#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Texture2D.hpp"

#include <memory>

namespace engine {

// Fills the screen behind everything: a soft vertical gradient with a gentle
// glow behind the object, or a picture covering the screen.
class BackgroundRenderer : public Component {
  public:
    Color topColor{0.55f, 0.80f, 0.98f, 1.0f};
    Color bottomColor{0.93f, 0.96f, 1.0f, 1.0f};
    float glow = 0.08f;
    // When set, drawn instead of the gradient.
    std::shared_ptr<Texture2D> picture;
};

} // namespace engine
