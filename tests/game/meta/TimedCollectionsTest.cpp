#include "engine/ui/Button.hpp"
#include "game/meta/ButtonDaily.hpp"
#include "game/meta/ButtonHoliday.hpp"
#include "game/meta/DailyItem.hpp"
#include "game/meta/HolidayItem.hpp"
#include "game/meta/PopupDaily.hpp"
#include "game/meta/PopupHoliday.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/TimedCollectionsBuilder.hpp"
#include "game/services/LocalDateTime.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <gtest/gtest.h>

namespace spritz {
namespace {

using testing::ResultScene;

std::vector<LevelTemplate> Levels(int count, const std::string& name) {
    std::vector<LevelTemplate> levels;
    for (int i = 0; i < count; ++i) {
        levels.push_back(
            LevelTemplate{name + std::to_string(i + 1),
                          [name](engine::Scene& s) -> engine::GameObject& { return s.CreateObject(name); }});
    }
    return levels;
}

WallClock::time_point At(const char* text) {
    return *ParseLocalDateTime(text);
}

// The result scene with the real daily and holiday popups and HUD buttons:
// six daily collections of 4 levels, two holiday collections of 5 and 2.
class TimedCollections : public ::testing::Test {
  protected:
    explicit TimedCollections(
        std::initializer_list<std::pair<std::string, int>> stored = {{"key_player_level", 12}})
        : game(stored) {
        for (int i = 0; i < 6; ++i) {
            game.daily->m_DailyLevelConfig.push_back(DailyCollectionConfig{"D", Levels(4, "Daily")});
        }
        game.holiday->m_HolidayLevelConfig = {HolidayollectionConfig{"X", Levels(5, "Holiday")},
                                              HolidayollectionConfig{"Y", Levels(2, "Holiday")}};
        engine::GameObject& canvas = game.scene().CreateObject("TimedCanvas");
        engine::GameObject& hud = game.scene().CreateObject("PopupIngame", &canvas.transform());
        engine::RectOf(hud);
        BuildTimedCollections(canvas, theme, *game.playScene);
        dailyPopup = canvas.GetComponentsInChildren<PopupDaily>(true).front();
        holidayPopup = canvas.GetComponentsInChildren<PopupHoliday>(true).front();
        dailyButton = hud.GetComponentsInChildren<ButtonDaily>(true).front();
        holidayButton = hud.GetComponentsInChildren<ButtonHoliday>(true).front();
        game.daily->m_Now = [this] { return now; };
    }

    std::string TileText(int id) const {
        return dailyPopup->m_Items[static_cast<std::size_t>(id)]->m_ProgressText->text();
    }
    bool TileLocked(int id) const {
        return dailyPopup->m_Items[static_cast<std::size_t>(id)]->m_Icon->activeSelf();
    }

    Theme theme{nullptr, "EN"};
    ResultScene game;
    WallClock::time_point now = At("2026-03-14 10:00:00");
    PopupDaily* dailyPopup = nullptr;
    PopupHoliday* holidayPopup = nullptr;
    ButtonDaily* dailyButton = nullptr;
    ButtonHoliday* holidayButton = nullptr;
};

TEST(DailyDayLabel, EachLanguageWritesTheDayItsOwnWay) {
    const struct {
        const char* language;
        const char* dayText;
        const char* label;
    } cases[] = {{"EN", "Day ", "Day 3"},
                 {"JP", "日目", "3日目"},
                 {"KR", "일차", "3일차"},
                 {"CNS", "天", "第3天"},
                 {"CNT", "天", "第3天"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DayLabel(3, c.language, c.dayText), c.label) << c.language;
    }
}

TEST_F(TimedCollections, TilesShowDoneOpenAndLaterDaysAndTheHandOnTheOpenOne) {
    engine::Prefs::SetInt("key_current_daily", 1);
    engine::Prefs::SetInt("key_current_daily_level", 3);
    game.daily->CheckDaily();
    dailyPopup->Refresh();
    EXPECT_EQ(TileText(0), "100%");
    EXPECT_FALSE(TileLocked(0));
    EXPECT_EQ(TileText(1), "50%");
    EXPECT_FALSE(TileLocked(1));
    EXPECT_TRUE(dailyPopup->m_Items[1]->gameObject().CompareTag("Primary"));
    EXPECT_EQ(TileText(2), "ID_DAY3"); // no text table: the key, then the day
    EXPECT_TRUE(TileLocked(2));
    EXPECT_FALSE(dailyPopup->m_Items[2]->gameObject().CompareTag("Primary"));
    ASSERT_TRUE(dailyPopup->m_Hand->activeSelf());
    EXPECT_EQ(dailyPopup->m_Hand->transform().parent(), &dailyPopup->m_Items[1]->transform());
    EXPECT_EQ(dailyPopup->m_TextCountdown->text(), "ID_NEW_COLLECTION_ARE_AVAILABLE");
}

// Completed at 10:00, the next day waits until 23:59:59 with its countdown;
// past midnight it opens in the running game, without a check from outside.
TEST_F(TimedCollections, ACompletedDayLocksTheNextUntilMidnightThenOpensItWhileRunning) {
    game.StepSeconds(3.1f); // the first check
    game.daily->OnDailyCompleted();
    game.Step();
    dailyPopup->Refresh();
    EXPECT_TRUE(game.daily->m_Waiting);
    EXPECT_EQ(game.daily->GetCountDownText(), "13:59:59");
    EXPECT_TRUE(TileLocked(1));
    EXPECT_EQ(TileText(1), "ID_DAY2");
    EXPECT_FALSE(dailyPopup->m_Hand->activeSelf());
    EXPECT_EQ(dailyPopup->m_TextCountdown->text(), "ID_NEW_COLLECTION_COME_IN13:59:59");
    dailyButton->UpdateStatus();
    EXPECT_FALSE(dailyButton->IsBadgeShown());
    EXPECT_EQ(dailyButton->m_Text->text(), "13:59:59");

    now = At("2026-03-14 23:59:59");
    game.Step();
    EXPECT_TRUE(game.daily->m_Waiting);
    EXPECT_EQ(game.daily->GetCountDownText(), "00:00:00");
    now = At("2026-03-15 00:00:00");
    game.Step();
    dailyPopup->Refresh();
    dailyButton->UpdateStatus();
    EXPECT_FALSE(game.daily->m_Waiting);
    EXPECT_EQ(TileText(1), "0%");
    EXPECT_TRUE(dailyPopup->m_Hand->activeSelf());
    EXPECT_TRUE(dailyButton->IsBadgeShown());
    EXPECT_EQ(dailyButton->m_Text->text(), "ID_PLAY_NOW");
}

// The device slept through midnight, or its clock moved on: the stored time is
// what counts, not "the end of today" measured again after waking.
TEST_F(TimedCollections, AGameLeftOpenPastMidnightDoesNotWaitAnotherDay) {
    game.StepSeconds(3.1f);
    now = At("2026-03-14 23:00:00");
    game.daily->OnDailyCompleted();
    game.Step();
    EXPECT_EQ(game.daily->GetCountDownText(), "00:59:59");
    now = At("2026-03-15 08:30:00"); // woken the next morning
    game.Step();
    EXPECT_FALSE(game.daily->m_Waiting);
}

TEST_F(TimedCollections, DailyTapsPlayTheStoredLevelPreviewADoneDayAndIgnoreALaterOne) {
    engine::Prefs::SetInt("key_current_daily", 1);
    game.daily->CheckDaily();
    dailyPopup->m_Items[2]->OnClick(); // a later day
    EXPECT_EQ(game.manager->m_CurrentMode, GAME_MODE::Normal);
    EXPECT_FALSE(game.IsOpen(PopupName::PopupInventoryPreview));

    // Won level 2 (stored 3), result still up: the tile plays level 3, not 2 again.
    game.daily->m_CurrentDailyLevel = 2;
    engine::Prefs::SetInt("key_current_daily_level", 3);
    dailyPopup->m_Items[1]->OnClick();
    EXPECT_EQ(game.manager->m_CurrentMode, GAME_MODE::Daily);
    EXPECT_EQ(game.daily->m_CurrentDailyLevel, 3);

    dailyPopup->m_Items[0]->OnClick(); // done: its preview
    game.Step();
    EXPECT_TRUE(game.IsOpen(PopupName::PopupInventoryPreview));
}

// From a win until the next level loads the collections wait: entering one
// would drop the win's result, and with it what the result completes and pays.
TEST_F(TimedCollections, NoCollectionIsEnteredBetweenAWinAndTheNextLevel) {
    game.ui->ShowPopup(PopupName::PopupIngame, false);
    game.StepSeconds(3.1f);
    auto* dailyEntry = dailyButton->gameObject().GetComponent<engine::Button>();
    auto* holidayEntry = holidayButton->gameObject().GetComponent<engine::Button>();
    ASSERT_NE(dailyEntry, nullptr);
    ASSERT_NE(holidayEntry, nullptr);
    EXPECT_TRUE(dailyEntry->interactable());
    EXPECT_TRUE(holidayEntry->interactable());

    game.manager->OnLevelComplete();
    game.Step();
    EXPECT_FALSE(dailyEntry->interactable());
    EXPECT_FALSE(holidayEntry->interactable());
    dailyPopup->m_Items[0]->OnClick();
    holidayPopup->m_Items[0]->OnClick();
    EXPECT_EQ(game.manager->m_CurrentMode, GAME_MODE::Normal);

    game.manager->OnNextLevel();
    game.Step();
    EXPECT_TRUE(dailyEntry->interactable());
    EXPECT_TRUE(holidayEntry->interactable());
    dailyPopup->m_Items[0]->OnClick();
    EXPECT_EQ(game.manager->m_CurrentMode, GAME_MODE::Daily);
}

// The last level won (stored one past the end) and the run stopped before the
// result: the next start completes the collection and pays its reward once.
TEST_F(TimedCollections, ALastLevelWonButNeverCompletedIsCompletedAndPaidAtTheNextStart) {
    engine::Prefs::SetInt("key_current_daily_level", 5);
    const int money = game.player->m_Money;
    game.StepSeconds(3.1f);
    EXPECT_EQ(engine::Prefs::GetInt("key_current_daily", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("key_current_daily_level", 0), 1);
    EXPECT_EQ(game.player->m_Money, money + 100);
    EXPECT_EQ(engine::Prefs::GetInt("key_daily_reward_pending", -1), 0);
    EXPECT_TRUE(game.daily->m_Waiting);
    game.daily->OnFirstCheck(); // a further check pays nothing more
    EXPECT_EQ(game.player->m_Money, money + 100);
}

// The holiday tiles: the hand and badge stay while the last level is left,
// and a later collection is not previewed before it is earned.
TEST_F(TimedCollections, HolidayLastLevelIsStillPlayableAndALaterTileOpensNothing) {
    const struct {
        int stored;
        bool left;
        const char* text;
    } cases[] = {{1, true, "0%"}, {3, true, "40%"}, {5, true, "80%"}};
    for (const auto& c : cases) {
        engine::Prefs::SetInt("key_current_holiday_level", c.stored);
        game.holiday->CheckHoliday();
        holidayPopup->Refresh();
        holidayButton->UpdateStatus();
        EXPECT_EQ(game.holiday->IsNoti(), c.left) << c.stored;
        EXPECT_EQ(holidayButton->IsBadgeShown(), c.left) << c.stored;
        EXPECT_EQ(holidayPopup->m_Hand->activeSelf(), c.left) << c.stored;
        EXPECT_EQ(holidayPopup->m_Items[0]->m_ProgressText->text(), c.text) << c.stored;
    }
    HolidayItem& later = game.scene().CreateObject("LaterTile").AddComponent<HolidayItem>();
    later.m_Id = 1;
    later.OnClick();
    game.Step();
    EXPECT_FALSE(game.IsOpen(PopupName::PopupInventoryPreview));
    EXPECT_EQ(game.manager->m_CurrentMode, GAME_MODE::Normal);

    holidayPopup->m_Items[0]->OnClick(); // the last level
    EXPECT_EQ(game.manager->m_CurrentMode, GAME_MODE::Holiday);
    EXPECT_EQ(game.holiday->m_CurrentHolidayevel, 5);
}

// A collection whose last level was won by a run that stopped before its
// result is completed at the next start and shown as the result would have:
// its preview, then the chest or the gift. The button stays once nothing is
// left to play, so that finished collections can still be seen.
TEST_F(TimedCollections, AHolidayWonBeforeARestartIsCelebratedAndStaysInSight) {
    engine::Prefs::SetInt("key_current_holiday", 1);
    engine::Prefs::SetInt("key_current_holiday_level", 3); // one past the last of 2
    game.ui->ShowPopup(PopupName::PopupIngame, false);
    game.StepSeconds(3.1f);
    EXPECT_EQ(engine::Prefs::GetInt("key_current_holiday", 0), 2) << "completed at the next start";
    ASSERT_TRUE(game.IsOpen(PopupName::PopupInventoryPreview));
    EXPECT_EQ(game.previewPopup->m_CloseType, 4);
    EXPECT_EQ(game.previewPopup->m_Id, 1);
    game.previewPopup->OnClose();
    EXPECT_TRUE(game.IsOpen(PopupName::PopupGift));
    EXPECT_EQ(engine::Prefs::GetInt("key_holiday_preview_due", -1), 0) << "shown once";
    game.StepSeconds(1.0f);
    EXPECT_FALSE(game.IsOpen(PopupName::PopupInventoryPreview));

    EXPECT_FALSE(game.holiday->IsNoti());
    EXPECT_TRUE(game.holiday->m_ButtonHoliday->activeSelf());
    holidayPopup->Refresh();
    EXPECT_FALSE(holidayPopup->m_Hand->activeSelf());
    EXPECT_EQ(holidayPopup->m_Items[0]->m_ProgressText->text(), "100%");
    holidayPopup->m_Items[0]->OnClick();
    game.Step();
    EXPECT_TRUE(game.IsOpen(PopupName::PopupInventoryPreview));
    EXPECT_EQ(game.previewPopup->m_CloseType, 5);
}

// A preview owed by an earlier run waits while another screen is up.
TEST_F(TimedCollections, AnOwedHolidayPreviewWaitsForPlainPlay) {
    engine::Prefs::SetInt("key_holiday_preview_due", 1);
    game.ui->ShowPopup(PopupName::PopupIngame, false);
    game.ui->ShowPopup(PopupName::PopupInventory, false);
    game.StepSeconds(3.5f);
    EXPECT_FALSE(game.IsOpen(PopupName::PopupInventoryPreview));
    game.ui->HidePopup(PopupName::PopupInventory);
    game.Step(2);
    ASSERT_TRUE(game.IsOpen(PopupName::PopupInventoryPreview));
    EXPECT_EQ(game.previewPopup->m_Id, 0);
}

} // namespace
} // namespace spritz

namespace spritz {
namespace {

// The result after daily level `level` of a collection of 3 (the stored level one past it).
class DailyResult : public ::testing::Test {
  protected:
    void ShowAfterLevel(int level) {
        game.daily->m_DailyLevelConfig = {DailyCollectionConfig{"Pets", Levels(3, "Daily")}};
        engine::Prefs::SetInt("key_current_daily_level", level + 1);
        game.manager->LoadDailyLevel(0, level);
        game.daily->m_CurrentDailyLevel = level;
        game.ShowResult();
        game.StepSeconds(2.0f);
    }

    testing::ResultScene game{{{"key_player_level", 12}, {"key_money", 40}}};
};

// Completed when the panel opens, paid when claimed: until then the reward is
// owed in the store, and a run stopped in between is paid at the next start.
TEST_F(DailyResult, TheRewardIsOwedFromThePanelUntilClaimedAndPaidOnce) {
    ShowAfterLevel(3);
    ASSERT_TRUE(game.result->m_DailyCompleted->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("key_current_daily", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("key_daily_reward_pending", 0), 100);
    game.StepSeconds(2.0f); // the first check comes while the panel is up: it pays nothing
    EXPECT_EQ(game.player->m_Money, 40);
    game.result->OnClaimDaily();
    EXPECT_EQ(engine::Prefs::GetInt("key_daily_reward_pending", -1), 0);
    game.StepSeconds(4.0f);
    EXPECT_EQ(game.player->m_Money, 140);
    EXPECT_EQ(game.StoredMoney(), 140);
}

TEST(DailyRewardLeftBehind, ARunStoppedBeforeTheClaimIsPaidAtTheNextStartOnly) {
    testing::ResultScene game{{{"key_player_level", 12},
                               {"key_money", 40},
                               {"key_current_daily", 1},
                               {"key_daily_reward_pending", 100}}};
    game.StepSeconds(3.1f);
    EXPECT_EQ(game.player->m_Money, 140);
    EXPECT_EQ(engine::Prefs::GetInt("key_daily_reward_pending", -1), 0);
    game.daily->OnFirstCheck();
    EXPECT_EQ(game.player->m_Money, 140);
}

// Not the last level: the collection's panel stays over the card until a tap,
// and "Next" then plays the following daily level.
TEST_F(DailyResult, AnUnfinishedCollectionsPanelTapsAwayAndNextPlaysTheFollowingLevel) {
    ShowAfterLevel(1);
    ASSERT_TRUE(game.result->m_NewCollection->activeSelf());
    game.result->OnCloseBlack();
    EXPECT_FALSE(game.result->m_NewCollection->activeSelf());
    game.result->OnNextLevel();
    EXPECT_EQ(game.manager->m_CurrentMode, GAME_MODE::Daily);
    EXPECT_EQ(game.daily->m_CurrentDailyLevel, 2);
    EXPECT_EQ(engine::Prefs::GetInt("key_current_daily", 0), 0);
}

} // namespace
} // namespace spritz

namespace spritz {
namespace {

// On the game's own clock (as --clock starts it): completed ten seconds before
// midnight, the next collection opens in the running game once midnight passes.
TEST(DailyOnTheGameClock, CompletedBeforeMidnightTheNextOpensJustAfterIt) {
    testing::ResultScene game{{{"key_player_level", 12}}};
    game.daily->m_DailyLevelConfig = {DailyCollectionConfig{"A", Levels(2, "Daily")},
                                      DailyCollectionConfig{"B", Levels(2, "Daily")}};
    auto& clock = game.scene().CreateObject("Clock").AddComponent<GameClock>();
    clock.StartAt(At("2026-12-24 23:59:45"));
    game.StepSeconds(3.1f);
    game.daily->OnDailyCompleted();
    EXPECT_EQ(engine::Prefs::GetString("key_next_time_daily"), "2026-12-24 23:59:59");
    game.Step();
    EXPECT_TRUE(game.daily->m_Waiting);
    EXPECT_EQ(game.daily->GetCountDownText(), "00:00:10"); // 10.9 s left
    game.StepSeconds(11.0f);
    EXPECT_FALSE(game.daily->m_Waiting);
    EXPECT_TRUE(game.daily->IsPlayable());
    EXPECT_EQ(game.daily->m_CurrentDaily, 1);
}

} // namespace
} // namespace spritz
