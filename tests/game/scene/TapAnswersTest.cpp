#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/meta/InventoryItem.hpp"
#include "game/meta/PopupGift.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/meta/PopupShop.hpp"
#include "game/meta/ShopItem.hpp"
#include "game/ui/DeniedTap.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/PopupResult.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

#include <cmath>
#include <string>

namespace spritz {
namespace {

// What the game answers to a tap a player might doubt landed: a locked tile,
// the edge of a backdrop, an opened gift.
class TapAnswers : public PlaySceneTest {
  protected:
    PlayScene& Open(PopupName name) {
        Build();
        Frames(2);
        PlayScene& canvas = *PlayScene::Instance();
        canvas.ShowPopup(name, true);
        Seconds(1.0f);
        return canvas;
    }

    static engine::Vec2 CentreOf(engine::GameObject& object) {
        const engine::UiRect area = engine::RectOf(object).ScreenRect();
        return {area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    }

    // The widest sideways swing of `object` over the next `seconds`, from where it stood.
    float Swing(engine::GameObject& object, float seconds) {
        const float rest = engine::RectOf(object).anchoredPosition().x;
        float widest = 0.0f;
        Frames(static_cast<int>(seconds * 60.0f), [&](int) {
            widest = std::max(widest, std::abs(engine::RectOf(object).anchoredPosition().x - rest));
        });
        return widest;
    }

    // A tap on `locked` shakes it and it comes back to rest where it stood.
    void ExpectShake(engine::GameObject& locked) {
        const float rest = engine::RectOf(locked).anchoredPosition().x;
        Tap(CentreOf(locked));
        EXPECT_GT(Swing(locked, DeniedTap::kShakeSeconds), DeniedTap::kShakeUnits * 0.5f) << locked.name();
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(engine::RectOf(locked).anchoredPosition().x, rest) << locked.name();
    }
};

TEST_F(TapAnswers, ALockedShopToolShakesAndTheEquippedOneStaysStill) {
    PlayScene& canvas = Open(PopupName::PopupShop);
    ASSERT_EQ(player().IsToolUnlocked(5), 0);
    ExpectShake(canvas.m_PopupShop->m_Items.at(5)->gameObject());
    engine::GameObject& equipped = canvas.m_PopupShop->m_Items.at(0)->gameObject();
    Tap(CentreOf(equipped));
    EXPECT_EQ(Swing(equipped, DeniedTap::kShakeSeconds), 0.0f) << "an owned tool is not locked";
}

TEST_F(TapAnswers, AnUnfinishedCollectionShakesAndAFinishedOneOpens) {
    PlayScene& canvas = Open(PopupName::PopupInventory);
    PopupInventory& inventory = *canvas.m_PopupInventory;
    ASSERT_LT(inventory.GetItemProgress(11), 1.0f);
    ExpectShake(inventory.m_Items.at(11)->gameObject());
    EXPECT_TRUE(canvas.IsOpen(PopupName::PopupInventory)) << "nothing opens";
}

// The collection panel over the result is closed by a tap anywhere, its
// very edges too: the backdrop neither shrinks nor loses the release there.
TEST_F(TapAnswers, TheCollectionPanelTakesATapAtTheEdgeOfTheScreen) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    for (const engine::Vec2 edge : {engine::Vec2{2.0f, 2.0f}, engine::Vec2{w - 2.0f, h * 0.5f},
                                    engine::Vec2{w * 0.5f, h - 2.0f}, engine::Vec2{10.0f, h * 0.3f}}) {
        PlayScene& canvas = Open(PopupName::PopupResult);
        PopupResult& result = *canvas.m_PopupResult;
        Seconds(4.0f); // the fill of level 1's collection, then the backdrop may be tapped
        ASSERT_TRUE(result.m_Black->activeInHierarchy());
        ASSERT_TRUE(result.m_TapToContinue->activeInHierarchy());
        Tap(edge);
        Seconds(0.5f);
        EXPECT_FALSE(result.m_Black->activeInHierarchy()) << edge.x << "," << edge.y;
    }
}

// "Tap to continue" is the card's own last line, not printed over the
// buttons of the result that show through the backdrop.
TEST_F(TapAnswers, TapToContinueStandsOnTheCollectionCard) {
    PlayScene& canvas = Open(PopupName::PopupResult);
    PopupResult& result = *canvas.m_PopupResult;
    Seconds(4.0f);
    ASSERT_TRUE(result.m_TapToContinue->activeInHierarchy());
    const engine::UiRect hint = engine::RectOf(*result.m_TapToContinue).ScreenRect();
    const engine::UiRect card = engine::RectOf(*result.m_NewCollection).ScreenRect();
    EXPECT_GE(hint.y, card.y);
    EXPECT_LE(hint.y + hint.height, card.y + card.height);
    int seen = 0;
    for (const engine::Button* button : result.gameObject().GetComponentsInChildren<engine::Button>(true)) {
        const std::string& name = button->gameObject().name();
        if (name != "ButtonShop" && name != "ButtonInventory") {
            continue;
        }
        ++seen;
        const engine::UiRect below = engine::RectOf(button->gameObject()).ScreenRect();
        const bool apart = below.x >= hint.x + hint.width || below.x + below.width <= hint.x ||
                           below.y >= hint.y + hint.height || below.y + below.height <= hint.y;
        EXPECT_TRUE(apart) << name;
    }
    EXPECT_EQ(seen, 2);
}

TEST_F(TapAnswers, TheOpenedGiftNamesItsPrize) {
    PlayScene& canvas = Open(PopupName::PopupGift);
    PopupGift& gift = *canvas.m_PopupGift;
    ASSERT_NE(gift.m_PrizeCaption, nullptr);
    EXPECT_FALSE(gift.m_PrizeCaption->gameObject().activeInHierarchy()) << "nothing to name before it opens";
    gift.OnOpenCompleted(); // the reward came: tool 9 is the first gift
    Seconds(0.5f);
    EXPECT_TRUE(gift.m_PrizeCaption->gameObject().activeInHierarchy());
    EXPECT_EQ(gift.m_PrizeCaption->text(), "New spray unlocked!");
    // Its leave button then thanks, even on its first showing.
    Seconds(PopupGift::kBreakSeconds + PopupGift::kPrizeSoundSeconds + PopupGift::kCloseAfterPrizeSeconds +
            0.5f);
    ASSERT_NE(gift.m_TextClose, nullptr);
    ASSERT_TRUE(gift.m_TextClose->gameObject().activeInHierarchy());
    EXPECT_EQ(gift.m_TextClose->text(), "Thank you!");
}

} // namespace
} // namespace spritz
