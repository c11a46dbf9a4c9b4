#pragma once

#include "engine/core/Component.hpp"

namespace spritz {

// Widens the camera's field of view on narrow screens so that a display
// `m_HalfWidth` world units either side of the point it looks at, from
// `m_Distance` away, stays whole across the screen; never narrower than
// `m_LeastFieldOfView` (vertical, degrees). It fits again whenever the
// screen changes shape.
class CameraWidthFit : public engine::Component {
  public:
    float m_HalfWidth = 1.0f;
    float m_Distance = 10.0f;
    float m_LeastFieldOfView = 34.0f;

    // The vertical field of view for a screen `aspect` (width / height) wide.
    float FieldOfViewFor(float aspect) const;

  protected:
    void LateUpdate() override;
};

} // namespace spritz
