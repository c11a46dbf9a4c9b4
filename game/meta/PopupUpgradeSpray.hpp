#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/services/RewardRequester.hpp"

namespace engine {
class GameObject;
}

namespace spritz {

// The spray upgrade offered between a won level and its result: a rewarded
// video raises the spray level by one; declining goes back to the HUD and
// the result popup, with an interstitial asked for.
class PopupUpgradeSpray : public engine::Behaviour, public RewardRequester {
  public:
    engine::GameObject* m_MainCamera = nullptr; // off while the popup shows
    engine::GameObject* m_ButtonOpen = nullptr; // the upgrade for a rewarded video
    engine::GameObject* m_ButtonClose = nullptr;
    bool m_Opened = false; // upgraded in this showing

    void OnOpen();
    void OnOpenCompleted();
    void OnClose();
    // Paid while the offer is up and not yet taken.
    bool CanTakeReward(RewardVideoType type) const override;
    void TakeReward(RewardVideoType type) override;

  protected:
    void OnEnable() override;
};

} // namespace spritz
