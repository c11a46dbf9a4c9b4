#pragma once

#include "engine/flow/Behaviour.hpp"

#include <memory>

namespace engine {
class AudioClip;
}

namespace spritz {

// On each collection display: whenever the display comes on (with sound
// on), its own sound half a second later, or the unlock sound when it has none.
class InventoryPreviewGroup : public engine::Behaviour {
  public:
    std::shared_ptr<engine::AudioClip> m_Clip; // content; optional
    // The clip's scale on the sound manager's source, which all effects share.
    float m_Volume = 1.0f;

  protected:
    void OnEnable() override;

  private:
    engine::Co CoPlaySFX();
};

} // namespace spritz
