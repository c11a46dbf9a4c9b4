#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/services/RewardRequester.hpp"
#include "game/ui/MoneyCollect.hpp"
#include "game/ui/PopupResultLinks.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
} // namespace engine

namespace spritz {

// The screen after a completed level: level caption and keys, the progress of
// the collection the level belongs to, the hand-over to the collection preview
// when a collection is complete, the daily reward, and the next-level button
// that decides what comes next (key chest, surprise gift, rate prompt, or the
// next level with an interstitial).
class PopupResult : public engine::Behaviour, public RewardRequester {
  public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    engine::Text* m_TextLevel = nullptr;
    std::vector<engine::GameObject*> m_Keys; // key icons 0..2
    bool pressed = false;                    // next level already pressed in this showing
    engine::GameObject* m_Normal = nullptr;
    engine::GameObject* m_NewCollection = nullptr;
    engine::GameObject* m_DailyCompleted = nullptr;
    std::vector<SpriteRef> m_InventorySprite;        // by group id
    std::vector<SpriteRef> m_InventoryDailySprite;   // by daily id
    std::vector<SpriteRef> m_InventoryHolidaySprite; // by holiday id
    // The same pictures drawn plain, for the background; empty: the filled one.
    std::vector<SpriteRef> m_InventoryPlainSprite;
    std::vector<SpriteRef> m_InventoryDailyPlainSprite;
    std::vector<SpriteRef> m_InventoryHolidayPlainSprite;
    engine::Image* m_ProgressImageBase = nullptr; // the picture drawn plain
    engine::Image* m_ProgressImage = nullptr;     // the picture drawn filled, filled by progress
    engine::Text* m_ProgressName = nullptr;
    engine::Text* m_ProgressText = nullptr;
    bool m_OpenFromShop = false; // the shop reopened this popup: skip the opening once
    engine::GameObject* m_Purple = nullptr;
    engine::GameObject* m_Black = nullptr;
    engine::GameObject* m_ButtonSetting = nullptr;
    bool m_AllowCloseBlack = false;
    engine::GameObject* m_TapToContinue = nullptr; // on the backdrop: says it may be tapped away now
    std::vector<engine::GameObject*> m_Buttons;
    engine::GameObject* m_Key = nullptr;
    engine::GameObject* m_Diamond = nullptr; // the money counter; coins fly to it
    engine::GameObject* m_ButtonClaimX3 = nullptr;
    engine::GameObject* m_ButtonClaim = nullptr;
    engine::Transform* m_Icon100 = nullptr; // coins of the daily reward start here
    engine::CanvasGroup* m_GroupNormal = nullptr;
    // The collections, the timed collections and the rate prompt; none when unset.
    std::shared_ptr<PopupResultLinks> m_Links;

    // Progress rises by this share every frame of the fill animation.
    static constexpr float kFillStep = 0.005f;

    // Level caption, key icons, and `pressed` cleared.
    void Refresh();
    void OnNextLevel();
    void OnCloseBlack();
    void OnX3Daily();
    void OnClaimDaily();
    void OnX3DailyComplete();
    // The tripled daily reward is paid while the daily panel is up and unclaimed.
    bool CanTakeReward(RewardVideoType type) const override;
    void TakeReward(RewardVideoType type) override;
    // Flies money / 5 coins, then opens the preview of the daily collection
    // just completed.
    void CollectMoney(int money);

    // The percentage shown for a progress value: value × 100 rounded to the
    // nearest integer, halves to the even neighbour, followed by "%".
    static std::string PercentText(double value);

  protected:
    void OnEnable() override;
    PopupResultLinks& Links();
    void OnDisable() override;

  private:
    engine::Co CoOpen();
    engine::Co CoFill(double value, double end);
    engine::Co CoNormalFadeIn();
    engine::Co CoNormalFadeIn2();
    engine::Co CoShowDailyCompleted();
    engine::Co CoFlyMoney(int coins);

    // The collection panel over the result, shared by every collection branch.
    void ShowCollectionPanel(const SpriteRef& picture, const SpriteRef& plain, const std::string& name);
    void ShowNormalLayout();
    void AfterNormalCollection();
    void AfterDaily();
    void AfterHoliday();
    void CommonEnding();
    // Whether a tap on the backdrop closes the collection panel, and the hint that says so.
    void AllowCloseBlack(bool allow);

    CoinBatch m_CoinBatch;
};

} // namespace spritz
