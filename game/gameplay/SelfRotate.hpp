#pragma once

#include "engine/core/Component.hpp"

namespace spritz {

// Spins its object about its own up axis, half a turn per second.
class SelfRotate : public engine::Component {
  protected:
    void Update() override;
};

// Spins its object about its own up axis at m_Speed degrees per second.
class SelfRotate2 : public engine::Component {
  public:
    float m_Speed = 90.0f;

  protected:
    void Update() override;
};

} // namespace spritz
