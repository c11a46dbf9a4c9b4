#pragma once

#include "engine/flow/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace spritz {

// The spray upgrade offered between a won level and its result. Until the
// rewarded upgrade comes, declining is all it does: back to the HUD and the
// result popup, with an interstitial asked for.
class PopupUpgradeSpray : public engine::Behaviour {
  public:
    engine::GameObject* m_MainCamera = nullptr; // off while the popup shows
    engine::GameObject* m_ButtonClose = nullptr;
    bool m_Opened = false;

    void OnClose();

  protected:
    void OnEnable() override;
};

} // namespace spritz
