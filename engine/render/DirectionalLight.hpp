#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/Color.hpp"

namespace engine {

// Light from far away along its object's forward (+z). The renderer uses
// the first enabled one; with none, surfaces are lit from the camera side.
class DirectionalLight : public Component {
  public:
    Color color{1.0f, 0.98f, 0.94f, 1.0f};
    float intensity = 1.0f;
    // The light that reaches every surface whatever its facing.
    Color ambient{0.45f, 0.47f, 0.52f, 1.0f};

    // The direction the light travels, in world space.
    Vec3 direction() const;
};

} // namespace engine
