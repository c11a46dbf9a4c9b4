#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace spritz {

// A HUD button that leads to a timed collection: it bounces, shows its badge
// and (if it has one) its hand while something waits to be played.
class EntryButton : public engine::Component {
  public:
    engine::Animator* m_Anim = nullptr;
    engine::GameObject* m_Noti = nullptr;
    engine::GameObject* m_Hand = nullptr;

    virtual void UpdateStatus() = 0;
    // Whether the badge is up (something to play).
    bool IsBadgeShown() const;

  protected:
    void OnEnable() override;
    void Update() override;
    void ShowLive(bool live, bool withHand);
};

} // namespace spritz
