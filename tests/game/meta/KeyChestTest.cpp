/*
 * Drives the key chest popup through a ChestScene seeded with saved values, and checks keys,
 * prizes, the video offer and the leave buttons. A tap on a box changes keys, tools and owed money
 * at once, while pictures, coins and buttons follow as scene time advances. Checks placed before
 * LetBoxesOpen or StepSeconds therefore prove what is already recorded, and those after it prove
 * what the animation adds. The chest's state carries across openings within one scene, which the
 * interstitial test relies on.
 */
#include "game/core/OwedMoney.hpp"
#include "tests/game/meta/KeyChestFixture.hpp"

#include <gtest/gtest.h>

namespace spritz {
namespace {

using testing::ChestScene;

TEST(KeyChest, ThreeKeysOpenThreeBoxesAndTheKeyIconsGoOneByOne) {
    ChestScene game({{"key_key", 3}, {"key_player_level", 9}});
    game.OpenChest();
    EXPECT_EQ(game.KeyIconsShown(), 3);
    EXPECT_TRUE(game.Shown(game.chest->m_TextSelect));
    for (int box = 1; box <= 3; ++box) {
        // No scene time passes between the taps, so the key has to be spent inside OnOpen itself:
        // memory, saved value and icons must go 2, 1, 0 in step.
        game.Box(box).OnOpen();
        EXPECT_EQ(game.player->m_Key, 3 - box);
        // The default of -1 keeps a missing entry from passing as the stored 0 expected after the
        // third tap.
        EXPECT_EQ(engine::Prefs::GetInt("key_key", -1), 3 - box);
        EXPECT_EQ(game.KeyIconsShown(), 3 - box);
    }
    // Both extra taps come with 0 keys, so the count must stay at 0 and not drop to -1.
    game.Box(4).OnOpen(); // no key left
    game.Box(1).OnOpen(); // already open
    EXPECT_TRUE(game.Box(1).opened);
    EXPECT_FALSE(game.Box(4).opened);
    EXPECT_EQ(game.player->m_Key, 0);
}

TEST(KeyChest, TheTopPrizeToolIsUnlockedAndEquippedAtTheTapBeforeTheAnimation) {
    ChestScene game({{"key_key", 3}});
    game.OpenChest();
    // An assertion that stops the test, because the sprite name and the saved entries below are
    // all written for tool 9.
    ASSERT_EQ(game.chest->topPrizeId, 9);
    EXPECT_EQ(game.chest->m_TopPrize->sprite()->name, "tool 9");
    game.Box(game.PrizeSlot()).OnOpen();
    EXPECT_EQ(engine::Prefs::GetInt("key_tool_unlocked9", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("key_current_tool", 0), 9);
    EXPECT_EQ(game.player->m_CurrentTool, 9);
    game.LetBoxesOpen();
    EXPECT_TRUE(game.Shown(game.Box(game.PrizeSlot()).m_Halo));
    EXPECT_TRUE(game.Shown(game.Box(game.PrizeSlot()).m_Gun));
    EXPECT_EQ(game.StoredMoney(), 0);
}

TEST(KeyChest, AMoneyBoxIsOwedAtTheTapAndPaidOnceByItsCoins) {
    ChestScene game({{"key_key", 3}});
    game.OpenChest();
    OpenBoxItem& box = game.Box(game.MoneyBox());
    // Read before the tap, so the checks compare against what the box held when it was chosen.
    const int amount = box.m_Amount;
    box.OnOpen();
    EXPECT_EQ(OwedMoney::Amount(), amount);
    EXPECT_EQ(box.m_TextAmount->text(), "x" + std::to_string(amount));
    // Between tap and coins the money exists only as owed. It moves to the stored balance once the
    // box has opened, and the owed amount returns to 0, so it is counted in one place at a time.
    EXPECT_EQ(game.StoredMoney(), 0);
    game.LetBoxesOpen();
    EXPECT_EQ(game.StoredMoney(), amount);
    EXPECT_EQ(OwedMoney::Amount(), 0);
}

TEST(KeyChest, WithEveryToolWonTheTopPrizeIsSeventyFiveMoney) {
    ChestScene game({{"key_key", 3}});
    // Includes id 0, so no tool is left to win and the top prize falls back from a tool id to -1
    // with the money picture.
    for (int id = 0; id < GlobalConfig::MAX_TOOL; ++id) {
        game.player->UnlockTool(id);
    }
    game.OpenChest();
    EXPECT_EQ(game.chest->topPrizeId, -1);
    EXPECT_EQ(game.chest->m_TopPrize->sprite()->name, "money");
    game.Box(game.PrizeSlot()).OnOpen();
    game.LetBoxesOpen();
    EXPECT_EQ(game.StoredMoney(), 75);
}

TEST(KeyChest, OutOfKeysTheVideoIsOfferedAndTheLeaveButtonTwoSecondsLater) {
    ChestScene game({{"key_key", 1}});
    game.OpenChest();
    game.Box(game.MoneyBox()).OnOpen();
    // Time adds up through this test: both controls are still hidden at 1.167 s, the video button
    // is there by 1.367 s, the leave button is still missing at 3.267 s and present by 3.467 s.
    game.StepSeconds(0.967f + 0.2f); // the box opened, the offer's first pause under way
    EXPECT_FALSE(game.Shown(game.chest->m_TextSelect));
    EXPECT_FALSE(game.Shown(game.chest->m_ButtonReward));
    game.StepSeconds(0.2f);
    EXPECT_TRUE(game.Shown(game.chest->m_ButtonReward));
    EXPECT_FALSE(game.Shown(game.chest->m_ButtonNext));
    game.StepSeconds(1.9f);
    EXPECT_FALSE(game.Shown(game.chest->m_ButtonNext));
    game.StepSeconds(0.2f);
    EXPECT_TRUE(game.Shown(game.chest->m_ButtonNext));
    EXPECT_FALSE(game.Shown(game.chest->m_ButtonNext2));
}

TEST(KeyChest, TheVideoGivesThreeKeysEvenWhenEarnedTwiceAndLeavingThenShowsNoInterstitial) {
    ChestScene game({{"key_key", 1}, {"key_player_level", 12}});
    game.OpenChest();
    game.Box(game.MoneyBox()).OnOpen();
    game.StepSeconds(1.5f);
    game.chest->OnRewardComplete();
    // The reward sets the count to 3 instead of adding 3, so a repeated report leaves 3 keys, not
    // 6.
    game.chest->OnRewardComplete();
    EXPECT_EQ(game.player->m_Key, 3);
    EXPECT_EQ(game.KeyIconsShown(), 3);
    EXPECT_TRUE(game.Shown(game.chest->m_TextSelect));
    EXPECT_FALSE(game.Shown(game.chest->m_ButtonReward));
    game.StepSeconds(3.0f);
    EXPECT_FALSE(game.Shown(game.chest->m_ButtonNext)); // the stopped offer does not come back
    game.chest->OnNext();
    EXPECT_EQ(game.interstitialsAsked, 0);
    // Leaving is what advances the level, here from 12 to 13, and it closes the chest too.
    EXPECT_EQ(game.player->m_PlayerLevel, 13);
    EXPECT_FALSE(game.IsOpen(PopupName::PopupOpenBox));
}

TEST(KeyChest, LeavingWithoutAVideoAsksForAnInterstitialAndTheNextChestAsksAgain) {
    ChestScene game({{"key_key", 3}, {"key_player_level", 12}});
    game.OpenChest();
    // The video is reported with all 3 keys still unspent; it is the report alone that spares the
    // player the interstitial on leaving.
    game.chest->OnRewardComplete();
    game.chest->OnNext();
    EXPECT_EQ(game.interstitialsAsked, 0);
    // A later chest: its own video flag, not the last one's.
    game.StepSeconds(1.0f);
    game.OpenChest();
    game.chest->OnNext();
    // The counter runs over the whole scene, 0 after the first leave and 1 after the second, and
    // the two leaves take the level from 12 to 14.
    EXPECT_EQ(game.interstitialsAsked, 1);
    EXPECT_EQ(game.player->m_PlayerLevel, 14);
}

TEST(KeyChest, EveryBoxOpenLeavesOnlyTheFinalLeaveButton) {
    ChestScene game({{"key_key", 3}});
    game.OpenChest();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3; ++i) {
            // Rounds open boxes 0 to 2, 3 to 5 and 6 to 8, each spending all three keys, so the
            // video refill is needed twice and not after the last round.
            game.Box(round * 3 + i).OnOpen();
        }
        game.LetBoxesOpen();
        if (round < 2) {
            EXPECT_TRUE(game.Shown(game.chest->m_ButtonReward));
            game.chest->OnRewardComplete();
        }
    }
    EXPECT_TRUE(game.chest->IsAllOpened());
    EXPECT_TRUE(game.Shown(game.chest->m_ButtonNext2));
    EXPECT_FALSE(game.Shown(game.chest->m_ButtonReward));
    EXPECT_FALSE(game.Shown(game.chest->m_ButtonNext));
    EXPECT_FALSE(game.Shown(game.chest->m_TextSelect));
    int money = 0;
    for (int i = 0; i < 9; ++i) {
        // Tool boxes count as 0. The scene starts without seeded money, so the stored balance must
        // equal this sum exactly.
        money += game.Box(i).m_Prize == PRIZE_TYPE::MONEY ? game.Box(i).m_Amount : 0;
    }
    EXPECT_EQ(game.StoredMoney(), money);
}

TEST(KeyChest, ContentShortOfBoxesOrPicturesIsReported) {
    ChestScene game;
    // The untouched content has to be clean first, otherwise the three errors below could not be
    // put down to the three cuts.
    EXPECT_TRUE(game.chest->ContentErrors().empty());
    game.chest->m_Items.pop_back();
    game.chest->m_PrizeSprites.pop_back();
    game.chest->m_ItemSprites.resize(9);
    const auto errors = game.chest->ContentErrors();
    // Stops here on a different count, since the lines below index the errors in the order boxes,
    // prize pictures, tool pictures.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("8 boxes"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("1 prize pictures"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("9 tool pictures"), std::string::npos) << errors[2];
}

} // namespace
} // namespace spritz
