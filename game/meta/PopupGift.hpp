#pragma once

#include "engine/flow/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace spritz {

// The surprise gift. Until the box and its prize come, closing it moves on to
// the next level; an unopened gift asks for an interstitial.
class PopupGift : public engine::Behaviour {
  public:
    engine::GameObject* m_ButtonClose = nullptr;
    bool m_Opened = false;

    void OnClose();

  protected:
    void OnEnable() override;
};

} // namespace spritz
