#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace spritz {

// Turns its object by dragging the pointer across the screen, or with the
// arrow keys: the collection preview's turntable.
class MouseDragRotate : public engine::Component {
  public:
    bool m_IsDragging = false;
    engine::Quat m_RootRotation = engine::kIdentity;
    engine::Vec3 m_StartPos{0.0f};

  protected:
    void Update() override;
};

} // namespace spritz
