#pragma once

#include "engine/flow/Behaviour.hpp"

namespace spritz {

// Sweeps a shine band across its object's material now and then: every
// minWait..maxWait seconds a band of `width` runs over shiningTime seconds.
class ShiningItem : public engine::Behaviour {
  public:
    float minWait = 1.0f;
    float maxWait = 2.0f;
    float shiningTime = 1.0f;
    float width = 0.2f;
    float m_WaitingTime = 0.0f;

    engine::Co coShine();

  protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace spritz
