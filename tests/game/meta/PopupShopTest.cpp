/*
 * Tests the tool shop: the size of its video offer, the paid random unlock, equipping, paging, the
 * badge and closing. An unlock starts a highlight roll and settles at its end, so money, price and
 * locked tools may change in between and are decisive at that later point. Most tests tap a
 * handler, advance a ShopScene's time past the roll, slide or coin flight, and then compare the
 * player's values with the saved ones. Handlers are also called while their buttons are disabled,
 * because they have to refuse by themselves.
 */
#include "game/meta/PopupShop.hpp"

#include "engine/core/Random.hpp"
#include "engine/sdk/RecordingAnalytics.hpp"
#include "game/core/PlayerInfo.hpp"
#include "tests/game/meta/ShopFixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz {
namespace {

using testing::ShopScene;

// Unlocks the shop's own tools, ids 1 to 8, and leaves box tools locked. The signature matches the
// function pointer in the double tap test, where it serves as one of the cases.
void UnlockShopTools(PlayerInfo& player) {
    for (int id = 1; id < GlobalConfig::MAX_NORMAL_TOOL; ++id) {
        player.UnlockTool(id);
    }
}

TEST(ShopRewardOffer, TheSmallestOfferThatReachesThePriceElseOneHundred) {
    // The offers are 100, 150 and 200. For 60 of 250, 150 gives only 210, so 200 is chosen; for
    // 150 of 250, 100 reaches the price exactly. With 0 even 200 falls short, and with 900 the
    // price is already covered, so both get 100.
    const struct {
        int money;
        int price;
        int offer;
    } cases[] = {
        {0, 250, 100},   {60, 250, 200},  {120, 250, 150}, {150, 250, 100},
        {250, 250, 100}, {900, 250, 100}, {800, 950, 150}, {-500, 250, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PopupShop::RewardOffer(c.money, c.price), c.offer) << c.money << " / " << c.price;
    }
}

TEST(ShopRewardOffer, TheShopShowsItsOfferAndPaysItInCoins) {
    ShopScene game({{"key_money", 60}});
    game.OpenShop();
    EXPECT_EQ(game.shop->m_CurrentReward, 200);
    EXPECT_EQ(game.shop->m_TextReward->text(), "+200");
    game.shop->TakeReward(RewardVideoType::ADD_MONEY);
    // Leaves the coins time to land: the 60 seeded plus the 200 offered make 260, enough for the
    // first price of 250.
    game.StepSeconds(5.0f);
    EXPECT_EQ(game.StoredMoney(), 260);
    // The refresh after the coins follows the new money: now the unlock is affordable.
    EXPECT_TRUE(game.UnlockEnabled());
    // At 260 the price of 250 is already reached, so the offer drops back to the default 100.
    EXPECT_EQ(game.shop->m_TextReward->text(), "+100");
}

TEST(ShopUnlock, EightUnlocksCost250To950AndLeaveThePriceAt1050) {
    // Exactly the sum of the eight prices, 250 + 350 + ... + 950 = 4800, so the last purchase is
    // affordable only if no earlier one charged too much, and the balance ends at 0.
    ShopScene game({{"key_money", 4800}});
    engine::Random::Seed(7);
    game.OpenShop();
    std::vector<int> charged;
    std::vector<int> equipped;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(game.UnlockEnabled()) << i;
        const int before = game.player->m_Money;
        game.Buy();
        // Measures what was really taken from the balance instead of trusting the price on
        // display.
        charged.push_back(before - game.player->m_Money);
        equipped.push_back(game.player->m_CurrentTool);
        EXPECT_EQ(game.player->IsToolUnlocked(game.player->m_CurrentTool), 1);
    }
    EXPECT_EQ(charged, (std::vector<int>{250, 350, 450, 550, 650, 750, 850, 950}));
    // The price rises by 100 with the eighth purchase as well, from 950 to 1050, though no shop
    // tool remains to be bought.
    EXPECT_EQ(engine::Prefs::GetInt("key_unlock_price", 0), 1050);
    EXPECT_EQ(game.player->m_UnlockPrice, 1050);
    EXPECT_EQ(game.StoredMoney(), 0);
    // GetLockedTools covers shop tools only; the 18 box tools are still locked and are listed by
    // GetLockedBoxTools.
    EXPECT_TRUE(game.player->GetLockedTools().empty());
    EXPECT_EQ(engine::Prefs::GetInt("key_current_tool", -1), equipped.back());
    // Every draw was a different shop tool, never a box tool.
    std::sort(equipped.begin(), equipped.end());
    // Sorting removes the random order, so the comparison proves that each id from 1 to 8 came up
    // exactly once.
    EXPECT_EQ(equipped, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(game.player->GetLockedBoxTools().size(), 18u);
    EXPECT_FALSE(game.UnlockEnabled());
}

TEST(ShopUnlock, TheButtonIsAvailableExactlyWhenMoneyReachesThePriceAndAShopToolIsLocked) {
    // 249 and 250 lie on either side of the first price. The 5000 case shows that money alone does
    // not enable the button once the shop tools are gone.
    const struct {
        int money;
        bool allUnlocked;
        bool enabled;
    } cases[] = {{249, false, false}, {250, false, true}, {5000, true, false}, {0, true, false}};
    for (const auto& c : cases) {
        ShopScene game({{"key_money", c.money}});
        if (c.allUnlocked) {
            UnlockShopTools(*game.player);
        }
        game.ShowResult();
        // The badge is brought up to date as the scene steps, so it is read only after one.
        game.Step();
        EXPECT_EQ(game.badge->activeSelf(), c.enabled) << c.money;
        game.OpenShop();
        EXPECT_EQ(game.UnlockEnabled(), c.enabled) << c.money;
    }
}

TEST(ShopUnlock, WithOneLockedToolTheHighlightVisitsItAndThatToolIsUnlockedEquippedAndCharged) {
    ShopScene game({{"key_money", 300}});
    for (int id = 1; id < GlobalConfig::MAX_NORMAL_TOOL; ++id) {
        // Leaving only tool 5 locked makes the random draw predictable, so the highlight, the tool
        // and the charge can be checked exactly.
        if (id != 5) {
            game.player->UnlockTool(id);
        }
    }
    game.OpenShop();
    game.shop->OnUnlockRandom();
    EXPECT_TRUE(game.shop->unlocking());
    EXPECT_FALSE(game.UnlockEnabled());
    game.Step();
    EXPECT_EQ(game.shop->m_Rolling->transform().position(), game.shop->m_Items[5]->transform().position());
    // With a single candidate the roll is over within 0.3 s, while the other tests allow 1.5 s. It
    // then charges 250 of the 300 and raises the price to 350.
    game.StepSeconds(0.3f);
    EXPECT_FALSE(game.shop->unlocking());
    EXPECT_EQ(game.player->m_CurrentTool, 5);
    EXPECT_EQ(game.StoredMoney(), 50);
    EXPECT_EQ(game.player->m_UnlockPrice, 350);
}

TEST(ShopUnlock, EachPaidUnlockLogsOneUnlockToolEvent) {
    // Declared ahead of the scene, so it is in place before the shop does anything and is
    // destroyed after it.
    engine::RecordingAnalytics analytics;
    ShopScene game({{"key_money", 600}});
    game.OpenShop();
    game.Buy();
    // 600 pays for exactly two unlocks, 250 and then 350, so the two ignored taps that follow must
    // add neither a charge nor an event.
    game.shop->OnUnlockRandom(); // 350 is still affordable
    game.shop->OnUnlockRandom(); // a second tap during that roll
    game.StepSeconds(1.5f);
    game.shop->OnUnlockRandom(); // nothing affordable any more
    const auto names = analytics.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "unlock_tool"), 2);
    EXPECT_EQ(game.StoredMoney(), 0);
}

TEST(ShopUnlock, ADoubleTapOrAStaleButtonNeverChargesWithoutATool) {
    const struct {
        const char* name;
        // Runs between the tap and the end of the roll, changing what was true when the roll
        // began.
        void (*meanwhile)(PlayerInfo&);
        int money;
        int price;
    } cases[] = {
        {"double tap", [](PlayerInfo&) {}, 50, 350},
        {"money spent during the roll", [](PlayerInfo& p) { p.ConsumeMoney(100); }, 200, 250},
        {"every shop tool won during the roll", UnlockShopTools, 300, 250},
    };
    for (const auto& c : cases) {
        ShopScene game({{"key_money", 300}});
        game.OpenShop();
        game.shop->OnUnlockRandom();
        game.shop->OnUnlockRandom();
        c.meanwhile(*game.player);
        // A further tap after the change but still inside the roll, so it must not start or queue
        // another purchase.
        game.shop->OnUnlockRandom();
        game.StepSeconds(1.5f);
        game.shop->OnUnlockRandom(); // the stale button after the roll
        game.StepSeconds(1.5f);
        EXPECT_EQ(game.StoredMoney(), c.money) << c.name;
        // The default equals the starting price, so a case without a purchase passes whether or
        // not the price was ever saved.
        EXPECT_EQ(engine::Prefs::GetInt("key_unlock_price", 250), c.price) << c.name;
        EXPECT_FALSE(game.UnlockEnabled()) << c.name;
    }
}

TEST(ShopUnlock, ClosingDuringTheRollMakesThePurchaseOnce) {
    ShopScene game({{"key_money", 250}});
    game.OpenShop();
    game.shop->OnUnlockRandom();
    // Three steps in, the roll is still under way when the popup is hidden. The tap counts as a
    // purchase, so closing must not lose it.
    game.Step(3);
    game.ui->HidePopup(PopupName::PopupShop);
    // Gives any roll left running the time to finish; a second purchase would show as a price
    // above 350 or fewer than 7 locked tools.
    game.StepSeconds(2.0f);
    EXPECT_EQ(game.StoredMoney(), 0);
    EXPECT_EQ(game.player->GetLockedTools().size(), 7u);
    EXPECT_EQ(game.player->m_UnlockPrice, 350);
    EXPECT_TRUE(game.IsOpen(PopupName::PopupResult));
}

TEST(ShopEquip, LockedTilesIgnoreTapsAndUnlockedOnesEquipBoxToolsToo) {
    ShopScene game;
    game.player->UnlockTool(12);
    game.OpenShop();
    // Tool 3 is locked, so the tap must leave the default tool 0 equipped. Tool 12 is a box tool,
    // outside the shop's draw, yet can be equipped here once unlocked.
    game.shop->m_Items[3]->OnEquip();
    EXPECT_EQ(game.player->m_CurrentTool, 0);
    game.shop->m_Items[12]->OnEquip();
    EXPECT_EQ(engine::Prefs::GetInt("key_current_tool", -1), 12);
    // The preview shows the equipped tool alone.
    for (int id = 0; id < GlobalConfig::MAX_TOOL; ++id) {
        EXPECT_EQ(game.shop->m_ToolPreview->m_Tools[static_cast<std::size_t>(id)]->activeSelf(), id == 12);
    }
    // The equipped tile gets its icon; a locked box tool says where it comes from.
    EXPECT_EQ(game.shop->m_Items[12]->m_Icon->sprite(), game.shop->m_ItemSprites[12]);
    // The source hint needs both conditions: 12 is a box tool but unlocked, 13 is a locked box
    // tool, and 3 is locked but sold by the shop.
    EXPECT_FALSE(game.shop->m_Items[12]->m_BoxSource->activeSelf());
    EXPECT_TRUE(game.shop->m_Items[13]->m_BoxSource->activeSelf());
    EXPECT_FALSE(game.shop->m_Items[3]->m_BoxSource->activeSelf());
}

TEST(ShopPages, PageButtonsShowAtTheRightEndsAndTheRowSlides) {
    ShopScene game;
    game.OpenShop();
    EXPECT_FALSE(game.shop->m_ButtonBack->activeSelf());
    EXPECT_TRUE(game.shop->m_ButtonNext->activeSelf());
    game.shop->OnNext();
    // Time for the slide to finish. The row moves 1200 units left per page, so page 1 rests at
    // -1200 and page 2, the last, at -2400.
    game.StepSeconds(0.3f);
    EXPECT_EQ(game.shop->m_CurrentPage, 1);
    EXPECT_FLOAT_EQ(game.shop->m_Pages->transform().localPosition().x, -1200.0f);
    EXPECT_TRUE(game.shop->m_ButtonBack->activeSelf());
    EXPECT_TRUE(game.shop->m_ButtonNext->activeSelf());
    EXPECT_FALSE(game.shop->m_PageList[0]->activeSelf()); // out of view once the slide ends
    game.shop->OnNext();
    game.StepSeconds(0.3f);
    EXPECT_FALSE(game.shop->m_ButtonNext->activeSelf());
    EXPECT_FLOAT_EQ(game.shop->m_Pages->transform().localPosition().x, -2400.0f);
    game.shop->OnBack();
    game.StepSeconds(0.3f);
    EXPECT_EQ(game.shop->m_CurrentPage, 1);
    EXPECT_EQ(game.shop->m_DotSelected->transform().position(), game.shop->m_Dots[1]->transform().position());
}

TEST(ShopPages, PageButtonsDoNothingDuringAnUnlock) {
    ShopScene game({{"key_money", 250}});
    game.OpenShop();
    game.shop->OnUnlockRandom();
    // Turning the page is refused during the roll, so both the page number and the row must stay
    // where they were.
    game.shop->OnNext();
    game.StepSeconds(0.3f);
    EXPECT_EQ(game.shop->m_CurrentPage, 0);
    EXPECT_FLOAT_EQ(game.shop->m_Pages->transform().localPosition().x, 0.0f);
}

TEST(ShopBadge, FollowsTheMoneyAndTheLockedToolsWhileTheButtonShows) {
    ShopScene game({{"key_money", 240}});
    game.ShowResult();
    game.Step();
    EXPECT_FALSE(game.badge->activeSelf());
    // A negative amount adds money: 240 becomes 250, exactly the price, and the badge appears at
    // the next step without the result being shown again.
    game.player->ConsumeMoney(-10); // a coin lands
    game.Step();
    EXPECT_TRUE(game.badge->activeSelf());
    // The money still covers the price here, so it is the missing locked tool that hides the
    // badge.
    UnlockShopTools(*game.player); // the last shop tools won elsewhere
    game.Step();
    EXPECT_FALSE(game.badge->activeSelf());
}

TEST(ShopClose, BringsBackTheResultAndTheMainCamera) {
    ShopScene game;
    game.OpenShop();
    // The shop turns the main camera off and its tool preview on, and closing must reverse both.
    EXPECT_FALSE(game.shop->m_MainCamera->activeSelf());
    EXPECT_TRUE(game.shop->m_ToolPreview->gameObject().activeSelf());
    game.ui->HidePopup(PopupName::PopupShop);
    game.StepSeconds(0.5f);
    EXPECT_TRUE(game.shop->m_MainCamera->activeSelf());
    EXPECT_FALSE(game.shop->m_ToolPreview->gameObject().activeSelf());
    EXPECT_TRUE(game.IsOpen(PopupName::PopupResult));
    EXPECT_TRUE(game.IsOpen(PopupName::PopupIngame));
}

} // namespace
} // namespace spritz
