/*
 * Drives the level result popup through a ResultScene and checks what it shows and what it leaves
 * in the player record and in the stored values. Tests seed stored integers through the scene's
 * constructor, set fields of the inventory, manager or daily objects, call ShowResult and then
 * step time before they read anything back. They cover percentage rounding, the collection fill,
 * the next-level decision and the payout for a finished group or daily collection. Many
 * expectations depend on how many frames have passed, so a changed animation length or step size
 * breaks them even when the final state is right.
 */
#include "game/core/KeyString.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz {
namespace {

using testing::ResultScene;

// Ties go to the even whole percent: 50.5 becomes 50, while 51.5 and 52.5 both become 52. Rounding
// halves up would give 51 and 53 for the first and last of these. 0.7449 is no tie and goes down
// to 74.
TEST(PopupResultPercent, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {0.5, "50%"},    {0.505, "50%"}, {0.515, "52%"}, {0.525, "52%"},
        {0.7449, "74%"}, {0.75, "75%"},  {1.0, "100%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PopupResult::PercentText(c.value), c.shown) << c.value;
    }
}

// Every fill value and text the collection panel shows, frame by frame, until
// the opening sequence ends.
struct FillRecord {
    // Runs parallel to texts: entry i of both comes from the same frame. A frame whose fill did
    // not change adds to neither.
    std::vector<float> fills;
    std::vector<std::string> texts;
    bool hintWhileFilling = false; // "Tap to continue" showed while the picture still filled
};

// Steps before it samples, so the first entry is the state after one frame and not the one
// ShowResult left. The fill is compared exactly: a step as small as 0.005 counts as new, and a
// value held for many frames gives one entry.
FillRecord RecordFill(ResultScene& game, int frames) {
    FillRecord record;
    for (int i = 0; i < frames; ++i) {
        game.Step();
        const float fill = game.result->m_ProgressImage->fillAmount();
        if (record.fills.empty() || record.fills.back() != fill) {
            record.fills.push_back(fill);
            record.texts.push_back(game.result->m_ProgressText->text());
            // Sampled only when the fill has moved, so a hint that appears after the last change
            // does not count.
            record.hintWhileFilling |=
                game.result->m_TapToContinue != nullptr && game.result->m_TapToContinue->activeInHierarchy();
        }
    }
    return record;
}

// Level 7 is the third of the four levels 5 to 8, so the picture starts at 2/4, the share before
// this win, and ends at 3/4.
TEST(PopupResultOpening, GroupOfFourAnimatesFromHalfToThreeQuartersInHalfPercentSteps) {
    ResultScene game({{"key_player_level", 7}});
    game.inventory->m_ItemNeeded = {InventoryNeeded{{5, 6, 7, 8}}};
    // A known start value: if the popup left this 0 in place for even one frame, it would be
    // recorded as an extra first entry and the count of 51 would fail.
    game.result->m_ProgressImage->SetFillAmount(0.0f);
    game.ShowResult();
    const FillRecord record = RecordFill(game, 120);

    // Stops the test on a wrong count, because the lines below read entries 1 and 3 and the last
    // one.
    ASSERT_EQ(record.fills.size(), 51u); // 50 % ... 75 % in steps of 0.5 %
    EXPECT_FLOAT_EQ(record.fills.front(), 0.5f);
    EXPECT_FLOAT_EQ(record.fills.back(), 0.75f);
    for (std::size_t i = 1; i < record.fills.size(); ++i) {
        EXPECT_NEAR(record.fills[i] - record.fills[i - 1], 0.005f, 1e-5f) << i;
    }
    EXPECT_EQ(record.texts.front(), "50%");
    EXPECT_EQ(record.texts[1], "50%"); // 50.5 goes to the even 50
    EXPECT_EQ(record.texts[3], "52%"); // 51.5 goes to the even 52
    EXPECT_EQ(record.texts.back(), "75%");
    EXPECT_FALSE(record.hintWhileFilling) << "no hint while a tap does nothing";
    EXPECT_TRUE(game.result->m_NewCollection->activeSelf());
    EXPECT_TRUE(game.result->m_Black->activeSelf());
    // Holds in either state: both are false while closing is refused and both are true once it is
    // allowed.
    EXPECT_EQ(game.result->m_TapToContinue->activeInHierarchy(), game.result->m_AllowCloseBlack)
        << "the hint shows exactly when a tap closes the panel";

    // The group is not full: the normal result fades in and the backdrop may be closed.
    game.StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(game.result->m_GroupNormal->alpha(), 1.0f);
    EXPECT_TRUE(game.result->m_Normal->activeSelf());
    EXPECT_TRUE(game.result->m_AllowCloseBlack);
    EXPECT_TRUE(game.result->m_TapToContinue->activeInHierarchy()) << "the backdrop says it may be tapped";
    game.result->OnCloseBlack();
    EXPECT_FALSE(game.result->m_NewCollection->activeSelf());
    EXPECT_TRUE(game.result->m_ButtonSetting->activeSelf());
    EXPECT_FALSE(game.result->m_TapToContinue->activeInHierarchy());

    // The next showing starts without the hint.
    game.ui->HidePopup(PopupName::PopupResult);
    game.Step(30);
    game.ShowResult();
    game.Step(2);
    // Asks for activeSelf, so the hint itself must be off and not merely hidden by an inactive
    // parent.
    EXPECT_FALSE(game.result->m_TapToContinue->activeSelf());
}

TEST(PopupResultOpening, LevelOutsideTheGroupShowsThePlainResult) {
    ResultScene game({{"key_player_level", 4}, {"key_key", 2}});
    game.inventory->m_ItemNeeded = {InventoryNeeded{{5, 6, 7, 8}}};
    game.ShowResult();
    game.Step(2);
    EXPECT_EQ(game.result->m_TextLevel->text(), "ID_LEVEL4");
    // Two keys light icons 0 and 1, so index 1 is the last lit icon and index 2 the first dark
    // one.
    EXPECT_TRUE(game.result->m_Keys[1]->activeSelf());
    EXPECT_FALSE(game.result->m_Keys[2]->activeSelf());
    EXPECT_TRUE(game.result->m_Normal->activeSelf());
    EXPECT_FALSE(game.result->m_NewCollection->activeSelf());
    EXPECT_FALSE(game.result->m_AllowCloseBlack);
    game.result->OnCloseBlack(); // refused: nothing was animated
    EXPECT_FALSE(game.result->m_Black->activeSelf());
}

// Level 7 is the last of three, so the fill runs from 2/3 to 3/3. That is about 67 steps of 0.5 %,
// which fit in the 90 recorded frames.
TEST(PopupResultOpening, CompletedGroupShowsFullPictureThenCelebratesAndPaysOnce) {
    ResultScene game({{"key_player_level", 7}});
    game.inventory->m_ItemNeeded = {InventoryNeeded{{5, 6, 7}}};
    game.ShowResult();
    const FillRecord record = RecordFill(game, 90);
    EXPECT_EQ(record.texts.back(), "100%");
    EXPECT_FLOAT_EQ(record.fills.back(), 1.0f);
    game.StepSeconds(0.6f); // the pause after the fill

    // The preview took over: the group is celebrated, the next one is current.
    EXPECT_TRUE(game.IsOpen(PopupName::PopupInventoryPreview));
    EXPECT_FALSE(game.IsOpen(PopupName::PopupResult));
    // The group celebration opens the preview with close type 1; a finished daily collection opens
    // it with 2.
    EXPECT_EQ(game.previewPopup->m_CloseType, 1);
    EXPECT_EQ(game.player->IsGroupUnlocked(0), 1);
    EXPECT_EQ(game.player->m_CurrentCollection, 1);
    EXPECT_FALSE(game.inventory->m_MainCamera->activeSelf());
    // Read once the preview is open, so the difference below covers the coins of the next four
    // seconds. The exact sum fails on a second payment as well as on a missing one.
    const int before = game.player->m_Money;
    game.StepSeconds(4.0f);
    EXPECT_EQ(game.player->m_Money, before + 100);
    EXPECT_EQ(game.StoredMoney(), before + 100);
    EXPECT_EQ(game.inventory->IsNewGroupCompleted(), -1);
}

// What the next-level button leads to.
TEST(PopupResultNextLevel, DecisionTable) {
    // Three keys come before the gift: normal level 70 opens the chest with them and the gift
    // without. A row that opens either keeps its level, and so do the daily and holiday rows. Only
    // normal levels that lead on to play advance, as 125 to 126.
    const struct {
        const char* name;
        GAME_MODE mode;
        int level;
        int keys;
        int rateCount;
        PopupName opens;
        int levelAfter;
    } cases[] = {
        {"three keys after a daily level: no chest", GAME_MODE::Daily, 10, 3, 0, PopupName::PopupIngame, 10},
        {"three keys after normal level 70: chest", GAME_MODE::Normal, 70, 3, 0, PopupName::PopupOpenBox, 70},
        {"level 70 without keys: gift", GAME_MODE::Normal, 70, 0, 0, PopupName::PopupGift, 70},
        {"level 130: gift", GAME_MODE::Normal, 130, 0, 0, PopupName::PopupGift, 130},
        // The normal level stays at 130 through daily levels: a gift after each would be farmed.
        {"a daily level at normal level 130: no gift", GAME_MODE::Daily, 130, 0, 0, PopupName::PopupIngame,
         130},
        {"a holiday level at normal level 70: no gift", GAME_MODE::Holiday, 70, 0, 0, PopupName::PopupIngame,
         70},
        {"level 125: next level", GAME_MODE::Normal, 125, 0, 0, PopupName::PopupIngame, 126},
        {"level 2: level 3 and the rate prompt", GAME_MODE::Normal, 2, 0, 0, PopupName::PopupRateUs, 3},
        {"level 5: next level", GAME_MODE::Normal, 5, 2, 0, PopupName::PopupIngame, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultScene game({{"key_player_level", c.level}, {"key_key", c.keys}});
        game.manager->m_CurrentMode = c.mode;
        game.ShowResult();
        game.Step(2);
        game.result->OnNextLevel();
        EXPECT_FALSE(game.IsOpen(PopupName::PopupResult));
        // Exactly the expected one of these three may be open. For a row that leads to
        // PopupIngame, none of them may be.
        for (PopupName other : {PopupName::PopupOpenBox, PopupName::PopupGift, PopupName::PopupRateUs}) {
            EXPECT_EQ(game.IsOpen(other), other == c.opens) << ToString(other);
        }
        EXPECT_EQ(game.player->m_PlayerLevel, c.levelAfter);
    }
}

// The count goes up with each prompt, and the one that brings it from 2 to 3 also sets the rate
// flag. With the flag at 1 there is no prompt and the count stays at 3. The level advances from 2
// to 3 in every row.
TEST(PopupResultNextLevel, ThirdRatePromptEndsTheQuestion) {
    const struct {
        int countBefore;
        int rateFlagBefore;
        bool prompt;
        int countAfter;
        int rateFlagAfter;
    } cases[] = {{0, 0, true, 1, 0}, {2, 0, true, 3, 1}, {3, 1, false, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countBefore);
        ResultScene game({{"key_player_level", 2},
                          {std::string{KeyString::KEY_SHOW_RATE_COUNT}, c.countBefore},
                          {std::string{KeyString::KEY_RATE_US}, c.rateFlagBefore}});
        game.ShowResult();
        game.Step(2);
        game.result->OnNextLevel();
        EXPECT_EQ(game.player->m_PlayerLevel, 3);
        EXPECT_EQ(game.IsOpen(PopupName::PopupRateUs), c.prompt);
        EXPECT_EQ(engine::Prefs::GetInt(KeyString::KEY_SHOW_RATE_COUNT, 0), c.countAfter);
        EXPECT_EQ(engine::Prefs::GetInt(KeyString::KEY_RATE_US, 0), c.rateFlagAfter);
    }
}

// No frame passes between the two taps, so the second must be refused at once: level 5 becomes 6,
// not 7. Showing the popup again lifts the refusal.
TEST(PopupResultNextLevel, DoubleTapAdvancesOneLevel) {
    ResultScene game({{"key_player_level", 5}});
    game.ShowResult();
    game.Step(2);
    game.result->OnNextLevel();
    game.result->OnNextLevel();
    EXPECT_EQ(game.player->m_PlayerLevel, 6);
    // Shown again, the button answers again.
    game.ShowResult();
    game.Step(2);
    game.result->OnNextLevel();
    EXPECT_EQ(game.player->m_PlayerLevel, 7);
}

// The last level of a daily collection of three was won.
class DailyCompleted : public ::testing::Test {
  protected:
    // The member initialisers below have already run here, so the seeded scene exists. Config,
    // mode and level are set before ShowResult, because the opening follows from them: level 3 of
    // 3 means the collection is complete.
    DailyCompleted() {
        game.daily->m_DailyLevelConfig = {DailyCollectionConfig{"Pets", std::vector<LevelTemplate>(3)}};
        game.manager->m_CurrentMode = GAME_MODE::Daily;
        game.daily->m_CurrentDailyLevel = 3; // as the level flow leaves it after the win
        game.ShowResult();
        game.StepSeconds(1.7f); // 67 % to 100 % at 0.5 % a frame, then the pause after it
    }
    // Money and stored money after the coins landed, and the preview opened.
    void ExpectPaid(int amount) {
        game.StepSeconds(3.0f);
        EXPECT_EQ(game.player->m_Money, moneyBefore + amount);
        EXPECT_EQ(game.StoredMoney(), moneyBefore + amount);
        EXPECT_TRUE(game.IsOpen(PopupName::PopupInventoryPreview));
        EXPECT_EQ(game.previewPopup->m_CloseType, 2);
        // The preview shows collection 0, the one just finished, although the current collection
        // has already moved on to 1.
        EXPECT_EQ(game.previewPopup->m_Id, 0);
    }

    ResultScene game{{{"key_player_level", 12}, {"key_money", 40}, {"key_current_daily_level", 3}}};
    // Must equal the key_money seeded above, since payouts are checked as sums from here: 40 + 100
    // = 140.
    int moneyBefore = 40;
};

TEST_F(DailyCompleted, ShowsClaimAtOnceThenThePlainClaimTwoSecondsLater) {
    EXPECT_TRUE(game.result->m_DailyCompleted->activeSelf());
    EXPECT_TRUE(game.result->m_Purple->activeSelf());
    EXPECT_TRUE(game.result->m_ButtonClaimX3->activeSelf());
    EXPECT_FALSE(game.result->m_ButtonClaim->activeSelf());
    // The collection is done: the next one waits, level 1 of it next.
    EXPECT_EQ(game.daily->m_CurrentDaily, 1);
    EXPECT_EQ(engine::Prefs::GetInt("key_current_daily_level", 0), 1);
    game.StepSeconds(2.1f);
    EXPECT_TRUE(game.result->m_ButtonClaim->activeSelf());
}

TEST_F(DailyCompleted, ClaimPaysOneHundred) {
    game.result->OnClaimDaily();
    game.result->OnClaimDaily(); // a second tap pays nothing more
    ExpectPaid(100);
}

TEST_F(DailyCompleted, RewardedClaimPaysThreeHundred) {
    game.result->OnX3DailyComplete();
    ExpectPaid(300);
}

// 300 over 60 coins is 5 a coin. Nothing has been credited when the popup closes, so closing must
// pay for the coins in flight and for the roughly 43 not yet launched. No frame passes before the
// check: the payment happens inside HidePopup.
TEST_F(DailyCompleted, ClosedWhileCoinsAreLaunchedStillPaysEveryCoin) {
    game.result->OnX3DailyComplete();
    game.StepSeconds(0.5f); // about 17 of 60 coins launched, none landed
    game.ui->HidePopup(PopupName::PopupResult);
    EXPECT_EQ(game.player->m_Money, moneyBefore + 300);
    EXPECT_EQ(game.StoredMoney(), moneyBefore + 300);
    game.StepSeconds(2.0f); // nothing is paid twice
    EXPECT_EQ(game.player->m_Money, moneyBefore + 300);
}

} // namespace
} // namespace spritz
