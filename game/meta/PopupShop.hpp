#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/services/RewardRequester.hpp"
#include "game/ui/MoneyCollect.hpp"

#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
struct Sprite;
} // namespace engine

namespace spritz {

class ShopItem;
class ToolPreview;
class UICanvas;

// The tool shop: every tool on its pages, equip any unlocked one, buy a
// random locked shop tool at a price that grows by 100 with each purchase,
// and earn money with a rewarded video. The main camera is off while it is
// open; the preview shows the equipped tool instead.
class PopupShop : public engine::Behaviour, public RewardRequester {
  public:
    // Pages lie side by side this far apart on x.
    static constexpr float kPageWidth = 1200.0f;
    static constexpr float kPageSlideSeconds = 0.25f;
    static constexpr float kRollStepSeconds = 0.1f;

    std::vector<std::shared_ptr<const engine::Sprite>> m_ItemSprites; // by tool id
    std::vector<ShopItem*> m_Items;                                   // by tool id
    engine::Button* m_ButtonUnlockRandom = nullptr;
    engine::GameObject* m_Rolling = nullptr;   // on while an unlock is in progress
    engine::GameObject* m_Selecting = nullptr; // over the equipped tool's tile
    engine::GameObject* m_MainCamera = nullptr;
    ToolPreview* m_ToolPreview = nullptr;
    engine::GameObject* m_Pages = nullptr;
    std::vector<engine::GameObject*> m_PageList; // the children of m_Pages, one per page
    std::vector<engine::GameObject*> m_Dots;     // one per page
    engine::GameObject* m_DotSelected = nullptr;
    engine::GameObject* m_ButtonBack = nullptr;
    engine::GameObject* m_ButtonNext = nullptr;
    engine::Text* m_TextReward = nullptr;
    engine::Text* m_TextRandom = nullptr;
    engine::GameObject* m_ImageMoney = nullptr;
    int m_CurrentReward = 100;
    int m_CurrentPage = 0;

    void Refresh(int anim = -1);
    void OnUnlockRandom();
    void OnReward();
    void OnRewardCompleted();
    // Pays `money` in coins from the reward label, owed in the store until they land.
    void CollectMoney(int money);
    void OnEquip(int id);
    void SelectList(int index);
    void OnBack();
    void OnNext();
    void OnClose();
    // Has `host` call OnClose each time it hides the shop, by any path.
    void CloseWith(UICanvas& host);

    bool unlocking() const;
    // The smallest of 100, 150 and 200 that lets `money` reach `price`; 100
    // when even 200 is not enough.
    static int RewardOffer(int money, int price);

    bool CanTakeReward(RewardVideoType type) const override;
    void TakeReward(RewardVideoType type) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    engine::Co CoUnlockRandom();
    // The draw, the charge and the new price, once the roll is over.
    void CompleteUnlock();
    engine::Co CoFlyMoney(int coins);
    // The tile of a tool id, or null when the content has none.
    ShopItem* ItemOf(int id) const;
    // The equipped marker over the equipped tool's tile, while that tile is in view.
    void PlaceSelecting();
    // Shows only the pages in view (the one shown and, while sliding, the one left).
    void ShowPages(int from, int to);

    CoinBatch m_CoinBatch;
};

} // namespace spritz
