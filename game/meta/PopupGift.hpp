#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/meta/PrizeType.hpp"
#include "game/services/RewardRequester.hpp"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
struct Sprite;
} // namespace engine

namespace spritz {

// What one opened gift gives: a tool (its id), or money.
struct GiftPrize {
    PRIZE_TYPE type = PRIZE_TYPE::MONEY;
    int tool = -1;
};

// The surprise gift: a box drops in; a rewarded video opens it and reveals
// tool 9 first, later a locked tool one time in four, else money. Leaving it
// moves on to the next level (an unopened gift asks for an interstitial, an
// opened one may bring the rate prompt).
class PopupGift : public engine::Behaviour, public RewardRequester {
  public:
    static constexpr float kOpenButtonSeconds = 0.8f;  // after the drop starts
    static constexpr float kCloseButtonSeconds = 2.8f; // without opening
    static constexpr float kBreakSeconds = 0.267f;     // from the reward to the lid bursting
    static constexpr float kPrizeSoundSeconds = 0.3f;  // then the prize's sound or coins
    static constexpr float kCloseAfterPrizeSeconds = 1.5f;
    static constexpr int kFirstBoxTool = 9;

    engine::SkeletonGraphic* m_Anim = nullptr; // "fall down", "idle3", "open phase1", "idle2"
    engine::GameObject* m_ButtonOpen = nullptr;
    engine::GameObject* m_ButtonClose = nullptr;
    engine::Text* m_TextClose = nullptr;
    engine::GameObject* m_Card = nullptr;
    engine::Image* m_Gun = nullptr;             // the tool's picture on the card
    engine::Text* m_PrizeCaption = nullptr;     // names the prize under the open box
    engine::GameObject* m_Money = nullptr;      // the money on the card; coins start here
    engine::GameObject* m_ImageMoney = nullptr; // the money icon coins fly to
    std::vector<engine::GameObject*> m_Coins;   // the coins of a money prize, hidden until they fly
    std::vector<std::shared_ptr<const engine::Sprite>> m_ItemSprites; // by tool id
    bool m_Opened = false;
    PRIZE_TYPE m_PizeType = PRIZE_TYPE::MONEY;

    // Tool 9 while it is locked; otherwise one time in four a tool drawn from
    // the locked box tools (the locked shop tools once no box tool is left),
    // else money.
    static GiftPrize DrawPrize(const std::vector<int>& lockedBoxTools,
                               const std::vector<int>& lockedShopTools);

    void Appear();
    void OnOpen();
    void OnOpenCompleted();
    void OnClose();
    void CollectMoney(int money);

    bool CanTakeReward(RewardVideoType type) const override;
    void TakeReward(RewardVideoType type) override;
    // A rewarded video asked for and not yet answered: the close timer waits
    // and the gift stays until it is paid or refused.
    static bool VideoPending();

  protected:
    void OnEnable() override;

  private:
    engine::Co coAppear();
    engine::Co CoShowClose();
    engine::Co coOpen();
    engine::Co CoFlyMoney(int coins);
    GiftPrize m_Prize;
};

} // namespace spritz
