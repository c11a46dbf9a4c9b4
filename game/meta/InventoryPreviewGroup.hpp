#pragma once

#include "engine/flow/Behaviour.hpp"

namespace spritz {

// On each collection display: whenever the display comes on, the unlock
// sound half a second later (with sound on).
class InventoryPreviewGroup : public engine::Behaviour {
  protected:
    void OnEnable() override;

  private:
    engine::Co CoPlaySFX();
};

} // namespace spritz
