/*
 * Checks the managers of the daily and holiday collections: progress figures, completion, the move
 * to the next collection and the daily wait until midnight. The tests put level lists or saved
 * values into a result scene, call the managers directly and read back their fields and the stored
 * preferences. Time comes from a replaceable clock function, so a test can pass midnight without
 * waiting.
 */
#include "game/meta/DailyManager.hpp"

#include "game/meta/HolidayManager.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <ctime>
#include <gtest/gtest.h>

namespace spritz {
namespace {

using testing::ResultScene;
using Clock = DailyManager::Clock;

// Builds a time point from local calendar parts. std::tm counts years from 1900 and months from 0,
// so March 2026 is stored as 126 and 2. The daylight saving flag of -1 lets mktime work out
// whether it applies. Using local time keeps the expected texts the same in different time zones.
Clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

// Default-made levels: the queries tested here depend only on how many there are.
std::vector<LevelTemplate> Levels(int count) {
    return std::vector<LevelTemplate>(static_cast<std::size_t>(count));
}

TEST(DailyManagerQueries, ProgressShareAndCompletion) {
    ResultScene game;
    game.daily->m_DailyLevelConfig = {DailyCollectionConfig{"A", Levels(4)},
                                      DailyCollectionConfig{"B", Levels(2)}};
    const struct {
        int level;
        float progress;
        bool completed;
    } cases[] = {{1, 0.0f, false}, {3, 0.5f, false}, {4, 0.75f, true}, {9, 1.0f, true}};
    // The level counts from 1, so progress is the levels already done: level 3 of 4 gives 2 / 4 =
    // 0.5. Standing on the last level counts as completed though progress is still 0.75, and level
    // 9 is held at 1 rather than 8 / 4 = 2.
    for (const auto& c : cases) {
        game.daily->m_CurrentDailyLevel = c.level;
        EXPECT_FLOAT_EQ(game.daily->GetProgress(), c.progress) << c.level;
        EXPECT_EQ(game.daily->IsCompleted(), c.completed) << c.level;
    }
    EXPECT_FLOAT_EQ(game.daily->GetPercentPerItem(), 0.25f);
    // The name comes from a text key chosen by the id, not from the "A" in the config. An id
    // beyond the known ones gives an empty string.
    EXPECT_EQ(game.daily->GetCollectionNameById(0), "ID_CRYSTAL_PETS"); // no text table: the key
    EXPECT_EQ(game.daily->GetCollectionNameById(7), "");
}

TEST(DailyManagerCheck, ButtonFromLevelNineAndTheWaitUntilMidnight) {
    const struct {
        int level;
        bool available;
    } cases[] = {{8, false}, {9, true}};
    for (const auto& c : cases) {
        ResultScene game({{"key_player_level", c.level}});
        engine::GameObject& button = game.scene().CreateObject("ButtonDaily");
        game.daily->m_ButtonDaily = &button;
        game.daily->CheckDaily();
        EXPECT_EQ(game.daily->m_Available, c.available) << c.level;
        EXPECT_EQ(button.activeSelf(), c.available) << c.level;
    }

    ResultScene game({{"key_player_level", 12}});
    game.daily->m_Now = [] { return LocalTime(2026, 3, 14, 10, 0, 0); };
    // Completion stores the last second of the current local day, moves on to the next collection
    // and starts the wait at once.
    game.daily->OnDailyCompleted();
    EXPECT_EQ(engine::Prefs::GetString("key_next_time_daily"), "2026-03-14 23:59:59");
    EXPECT_EQ(game.daily->m_CurrentDaily, 1);
    EXPECT_TRUE(game.daily->m_Waiting);
    game.StepSeconds(3.1f); // the first check after start
    // From 10:00:00 to 23:59:59 is 13:59:59.
    EXPECT_EQ(game.daily->GetCountDownText(), "13:59:59");
    // Two seconds past the stored time, the next check ends the wait.
    game.daily->m_Now = [] { return LocalTime(2026, 3, 15, 0, 0, 1); };
    game.daily->CheckDaily();
    EXPECT_FALSE(game.daily->m_Waiting);
}

TEST(DailyManagerCheck, UnreadableStoredTimeDoesNotLockTheCollection) {
    ResultScene game({{"key_player_level", 12}});
    // Written after the scene is made, so the CheckDaily below has to read it and cope with text
    // that is not a time.
    engine::Prefs::SetString("key_next_time_daily", "next tuesday");
    game.daily->CheckDaily();
    EXPECT_TRUE(game.daily->m_Available);
    EXPECT_FALSE(game.daily->m_Waiting);
}

TEST(HolidayManagerQueries, ProgressCompletionAndTheNextCollection) {
    ResultScene game({{"key_player_level", 3}, {"key_current_holiday_level", 3}});
    game.holiday->m_HolidayLevelConfig = {HolidayollectionConfig{"Christmas", Levels(5)},
                                          HolidayollectionConfig{"Spring", Levels(2)}};
    game.holiday->CheckHoliday();
    // Level 3 of 5 has two levels done, 2 / 5 = 0.4.
    EXPECT_FLOAT_EQ(game.holiday->GetProgress(), 0.4f);
    EXPECT_TRUE(game.holiday->IsNoti());
    EXPECT_FALSE(game.holiday->IsCompleted());
    game.holiday->OnCompleteLevel();
    EXPECT_EQ(engine::Prefs::GetInt("key_current_holiday_level", 0), 4);
    // Moves to the second collection and starts it again at level 1, whatever level the previous
    // one had reached.
    game.holiday->OnHolidayCompleted();
    EXPECT_EQ(game.holiday->m_CurrentHoliday, 1);
    EXPECT_EQ(game.holiday->m_CurrentHolidayevel, 1);
    // The current collection's name comes from its config, while the lookup by id gives a text
    // key.
    EXPECT_EQ(game.holiday->GetCollectionName(), "Spring");
    EXPECT_EQ(game.holiday->GetCollectionNameById(0), "ID_CHRISTMAS");
}

} // namespace
} // namespace spritz
