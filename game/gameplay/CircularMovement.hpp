#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace spritz {

// Turns its object about its z axis, one full turn every m_Speed seconds,
// while m_Hand (a child) stays upright: the tutorial hand circling.
class CircularMovement : public engine::Component {
  public:
    engine::GameObject* m_Hand = nullptr;
    float m_Speed = 2.0f;

  protected:
    void Update() override;
};

} // namespace spritz
