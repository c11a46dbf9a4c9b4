#pragma once

#include "engine/core/Component.hpp"

namespace spritz {

// Ends a spawned effect after m_TimeDestroy seconds: back to the object pool
// (usePool) or simply deactivated.
class DestroyEffect : public engine::Component {
  public:
    float m_TimeDestroy = 3.0f;
    float m_CountDown = 0.0f;
    bool m_Counting = false;
    bool usePool = true;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace spritz
