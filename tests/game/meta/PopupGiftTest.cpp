/*
 * Checks how the surprise gift draws its prize and how its popup pays and closes. DrawPrize is
 * tested alone, over lists of locked tools, while the popup tests run in a GiftScene where time is
 * advanced by hand. The prize is stored inside TakeReward, before any of the reveal plays, so what
 * follows is display only. The close button follows one timer for the offer and another after a
 * reward, and is held back while a video request is pending.
 */
#include "game/meta/PopupGift.hpp"

#include "engine/ads/TestAdNetwork.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/PlayerInfo.hpp"
#include "tests/game/meta/GiftFixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace spritz {
namespace {

using testing::GiftScene;

// The end is exclusive: Range(9, 27) gives the 18 ids 9 to 26, and an end not above first gives an
// empty list.
std::vector<int> Range(int first, int end) {
    std::vector<int> ids;
    for (int id = first; id < end; ++id) {
        ids.push_back(id);
    }
    return ids;
}

TEST(GiftPrize, ToolNineFirstThenATool1In4ThenMoney) {
    // A fixed seed makes the draws repeat from run to run, so the share measured below does not
    // vary by chance.
    engine::Random::Seed(3);
    const std::vector<int> box = Range(9, 27);
    const std::vector<int> shop = Range(1, 9);
    // With tool 9 still in the box list the draw must not be random at all; fifty equal results
    // rule out a lucky 1 in 4.
    for (int i = 0; i < 50; ++i) {
        const GiftPrize prize = PopupGift::DrawPrize(box, shop);
        ASSERT_EQ(prize.type, PRIZE_TYPE::TOOL);
        ASSERT_EQ(prize.tool, 9);
    }
    const struct {
        const char* name;
        std::vector<int> box;
        std::vector<int> shop;
        // When both lists have tools, only box tools may come out; shop tools serve once the box
        // list is empty.
        std::vector<int> pool; // where a tool prize comes from; empty: money only
    } cases[] = {
        {"box tools left", Range(10, 27), shop, Range(10, 27)},
        {"only shop tools left", {}, shop, shop},
        {"everything unlocked", {}, {}, {}},
    };
    for (const auto& c : cases) {
        int tools = 0;
        constexpr int kDraws = 4000;
        for (int i = 0; i < kDraws; ++i) {
            const GiftPrize prize = PopupGift::DrawPrize(c.box, c.shop);
            if (prize.type == PRIZE_TYPE::TOOL) {
                ++tools;
                EXPECT_NE(std::find(c.pool.begin(), c.pool.end(), prize.tool), c.pool.end()) << c.name;
            }
        }
        if (c.pool.empty()) {
            EXPECT_EQ(tools, 0) << c.name;
        } else {
            // Of 4000 draws, 880 to 1120 may be tools. The standard deviation is about 27 draws,
            // so the margin of 120 is over four times the normal scatter.
            EXPECT_NEAR(static_cast<double>(tools) / kDraws, 0.25, 0.03) << c.name;
        }
    }
}

TEST(SurpriseGift, TheOpenButtonComesAfterTheDropAndTheCloseButtonAfter2_8Seconds) {
    GiftScene game;
    game.Open();
    EXPECT_FALSE(game.gift->m_ButtonOpen->activeSelf());
    EXPECT_FALSE(game.gift->m_Card->activeSelf());
    game.Run(0.1f);
    EXPECT_EQ(game.gift->m_Anim->currentAnimation(0), "fall down");
    game.Run(0.8f);
    EXPECT_TRUE(game.gift->m_ButtonOpen->activeSelf());
    EXPECT_EQ(game.gift->m_Anim->currentAnimation(0), "idle3");
    // Brings the total to 2.7 s, just short of the 2.8 s at which the close button is due; the
    // next run passes it at 2.9 s.
    game.Run(1.8f);
    EXPECT_FALSE(game.CloseShown());
    game.Run(0.2f);
    EXPECT_TRUE(game.CloseShown());
    EXPECT_EQ(game.gift->m_TextClose->text(), "ID_LOSE_IT");
}

TEST(SurpriseGift, ToolNineIsStoredAndEquippedTheMomentTheRewardComes) {
    GiftScene game({{"key_player_level", 70}});
    game.Open();
    game.Run(1.0f);
    // Called directly, without playing a video, so the test controls the exact moment of the
    // reward.
    game.gift->TakeReward(RewardVideoType::SURPRISE_BOX);
    // Before any of the reveal: a run killed now keeps the prize.
    EXPECT_EQ(engine::Prefs::GetInt("key_tool_unlocked9", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("key_current_tool", 0), 9);
    EXPECT_EQ(game.gift->m_Gun->sprite(), game.gift->m_ItemSprites[9]);
    EXPECT_TRUE(game.gift->m_Gun->gameObject().activeSelf());
    EXPECT_FALSE(game.gift->m_Money->activeSelf());
    EXPECT_TRUE(game.gift->m_Card->activeSelf());
    EXPECT_EQ(game.gift->m_Anim->currentAnimation(0), "open phase1");
    EXPECT_EQ(game.gift->m_TextClose->text(), "ID_THANK_YOU");
    // The close button: 0.267 + 0.3 + 1.5 s after the reward, not the 2.8 s of the offer.
    game.Run(2.0f);
    EXPECT_FALSE(game.CloseShown());
    game.Run(0.1f);
    EXPECT_TRUE(game.CloseShown());
}

TEST(SurpriseGift, MoneyIsCreditedOnceTheMomentTheRewardComesAndTheCoinsAreItsShow) {
    GiftScene game({{"key_tool_unlocked9", 1}, {"key_money", 40}});
    // Starts at 1, and tool 9 is also seeded as unlocked, so both draw lists are empty and the
    // prize can only be money.
    for (int id = 1; id < GlobalConfig::MAX_TOOL; ++id) {
        game.player->UnlockTool(id); // nothing left to win but money
    }
    game.Open();
    game.Run(1.0f);
    game.gift->TakeReward(RewardVideoType::SURPRISE_BOX);
    // 40 seeded plus a prize of 100, already stored with no time passed since the reward. The
    // coins that fly later must not add to it.
    EXPECT_EQ(game.StoredMoney(), 140);
    EXPECT_FALSE(game.gift->m_Gun->gameObject().activeSelf());
    EXPECT_TRUE(game.gift->m_Money->activeSelf());
    game.Run(0.7f);
    EXPECT_TRUE(game.gift->m_Coins.front()->activeSelf()); // the coins fly
    // A second report of the same reward pays nothing more.
    EXPECT_FALSE(game.gift->CanTakeReward(RewardVideoType::SURPRISE_BOX));
    // Goes past CanTakeReward and reports the completed video straight to the popup, which must
    // hold off the second payment itself.
    game.gift->OnOpenCompleted();
    game.Run(3.0f);
    EXPECT_EQ(game.StoredMoney(), 140);
    EXPECT_EQ(game.player->m_Money, 140);
}

TEST(SurpriseGift, WhileAVideoIsOnItsWayTheCloseButtonWaitsAndTheGiftStays) {
    GiftScene game({{"key_player_level", 70}});
    game.Open();
    game.Run(1.0f);
    game.gift->OnOpen(); // the 8 s video starts
    ASSERT_TRUE(game.ads->isRewardRequestPending());
    // Five seconds after opening, well past the 2.8 s of the offer, yet the 8 s video is still
    // running and the button has to stay hidden.
    game.Run(4.0f);
    EXPECT_FALSE(game.CloseShown());
    // Calls the handler although its button is hidden: OnClose must refuse by itself, leaving the
    // popup open and the level at 70.
    game.gift->OnClose();
    EXPECT_TRUE(game.IsOpen(PopupName::PopupGift));
    EXPECT_EQ(game.player->m_PlayerLevel, 70);
}

TEST(SurpriseGift, ClosingAnOpenedGiftCountsTheRatePromptAndMovesOn) {
    GiftScene game({{"key_player_level", 70}, {"key_show_rate_count", 2}});
    game.Open();
    game.Run(1.0f);
    game.gift->TakeReward(RewardVideoType::SURPRISE_BOX);
    // The close button is due 2.067 s after the reward, so 2.5 s is enough for the close to be
    // accepted.
    game.Run(2.5f);
    game.gift->OnClose();
    EXPECT_TRUE(game.IsOpen(PopupName::PopupRateUs));
    // One close raises the saved count from 2 to 3 and the level from 70 to 71, and the rate popup
    // takes the gift's place.
    EXPECT_EQ(engine::Prefs::GetInt("key_show_rate_count", 0), 3);
    EXPECT_EQ(engine::Prefs::GetInt("key_rate_us", 0), 1);
    EXPECT_EQ(game.player->m_PlayerLevel, 71);
    EXPECT_FALSE(game.IsOpen(PopupName::PopupGift));
}

} // namespace
} // namespace spritz
