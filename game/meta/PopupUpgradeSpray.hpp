#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/services/RewardRequester.hpp"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
struct Sprite;
class Text;
} // namespace engine

namespace spritz {

class WaterParticles;

// The spray upgrade offered between a won level and its result: a rewarded
// video raises the spray level by one, and the stream is stronger at once;
// declining goes back to the HUD and the result popup, with an interstitial
// asked for.
class PopupUpgradeSpray : public engine::Behaviour, public RewardRequester {
  public:
    static constexpr float kCloseDelaySeconds = 2.0f; // the close button waits this long
    static constexpr float kRewardShowSeconds = 1.0f; // from the reward to the celebration

    engine::GameObject* m_MainCamera = nullptr; // off while the popup shows
    engine::GameObject* m_ButtonOpen = nullptr; // the upgrade for a rewarded video
    engine::GameObject* m_ButtonClose = nullptr;
    engine::Text* m_TextClose = nullptr;
    WaterParticles* m_WaterParticles = nullptr;   // null: the scene's stream
    engine::Animator* m_Effect = nullptr;         // trigger "Play" celebrates
    std::vector<engine::GameObject*> m_Lines;     // entry i shows spray level i
    std::vector<engine::GameObject*> m_NextLines; // entry i shows what level i adds
    bool m_Opened = false;                        // upgraded in this showing
    // The tool being upgraded: the equipped one's picture, by tool id.
    engine::Image* m_ToolPicture = nullptr;
    std::vector<std::shared_ptr<const engine::Sprite>> m_ToolSprites;

    void Appear();
    void OnOpen();
    void OnOpenCompleted();
    void OnClose();
    // Paid while the offer is up and not yet taken.
    bool CanTakeReward(RewardVideoType type) const override;
    void TakeReward(RewardVideoType type) override;

  protected:
    void OnEnable() override;

  private:
    engine::Co CoShowClose();
    engine::Co CoRewardComp();
    void ShowLines(int level);
    void ShowEquippedTool();
};

} // namespace spritz
