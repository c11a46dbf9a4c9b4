#pragma once

#include "engine/flow/Behaviour.hpp"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace spritz {

// The key chest. Until its nine boxes come, it is a panel that shows the keys
// held and, when left, spends them (three keys open three boxes) and moves on
// to the next level.
class PopupOpenBox : public engine::Behaviour {
  public:
    std::vector<engine::GameObject*> m_Keys; // icon i shown while keys > i
    engine::GameObject* m_ButtonNext2 = nullptr;
    engine::Transform* m_IconMoney = nullptr; // coins fly to it; each landing pulses it
    bool rewarded = false;

    void RefreshKey();
    void OnNext();

  protected:
    void OnEnable() override;
};

} // namespace spritz
