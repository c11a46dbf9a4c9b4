#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace spritz {

// On the shop's entry button: the badge says a tool can be bought now. It
// follows the money, the price and the locked tools every frame, so a coin
// landing or a tool won elsewhere turns it on or off while the button shows.
class ButtonShop : public engine::Component {
  public:
    engine::GameObject* m_Noti = nullptr;

    void RefreshBadge();

  protected:
    void OnEnable() override { RefreshBadge(); }
    void Update() override { RefreshBadge(); }
};

} // namespace spritz
