#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/meta/ChestPrizes.hpp"
#include "game/services/RewardRequester.hpp"
#include "game/ui/MoneyCollect.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Transform;
struct Sprite;
} // namespace engine

namespace spritz {

class OpenBoxItem;

// The key chest: nine closed boxes, one of them holding the top prize shown
// above the grid (a tool, or money when no tool is left to win). Each key
// opens one box of the player's choice. Out of keys with boxes still closed,
// a rewarded video gives three more; leaving moves on to the next level,
// after an interstitial unless this chest's video was watched.
class PopupOpenBox : public engine::Behaviour, public RewardRequester {
  public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;
    static constexpr int kBoxCount = 9;
    static constexpr int kExtraKeys = 3;

    std::vector<OpenBoxItem*> m_Items;            // the grid, by box index
    std::vector<engine::GameObject*> m_Keys;      // icon i shown while keys > i
    engine::GameObject* m_ButtonReward = nullptr; // three more keys for a video
    engine::GameObject* m_TextSelect = nullptr;   // "pick a box"
    engine::GameObject* m_ButtonNext = nullptr;   // leave, offered after the video button
    engine::GameObject* m_ButtonNext2 = nullptr;  // leave, once every box is open
    engine::Image* m_TopPrize = nullptr;
    std::vector<SpriteRef> m_ItemSprites;     // picture per tool id
    std::vector<SpriteRef> m_PrizeSprites;    // [0] money, [1] the top prize's tool
    engine::Transform* m_IconMoney = nullptr; // coins fly to it; each landing pulses it
    int topPrizeId = -1;
    bool rewarded = false; // this chest's extra-keys video was watched

    // What the content lacks for the chest to work in full; empty when all is there.
    std::vector<std::string> ContentErrors() const;

    // Deals the prizes and resets the buttons; runs at every showing.
    void Refresh();
    void RefreshKey();
    // Box `id` finished opening: shows its prize coming and decides what next.
    void OnOpen(int id);
    // Stores what box `id` holds (the tool, or its money as owed); the box
    // calls it at the tap, together with spending the key.
    void GrantPrize(int id);
    bool IsAllOpened() const;
    void FlyMoney(int id, int amount);
    void OnReward();
    void OnRewardComplete();
    void OnNext();

    // The card picture of a prize kind.
    SpriteRef PrizeSprite(PRIZE_TYPE type) const;
    const ChestDeal& deal() const { return m_Deal; }

    bool CanTakeReward(RewardVideoType type) const override;
    void TakeReward(RewardVideoType type) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Co CoShowReward();
    OpenBoxItem* Box(int id) const;

    ChestDeal m_Deal;
    CoinBatch m_CoinBatch{0, true};
    int m_MoneyNotFlown = 0; // granted at a tap, its coins not yet launched
};

} // namespace spritz
