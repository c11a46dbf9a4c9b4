#include "engine/platform/DesktopVibrator.hpp"
#include "engine/platform/Vibrator.hpp"
#include "engine/sdk/RecordingAnalytics.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/services/Android_Vibration.hpp"
#include "tests/game/core/GameManagerTestSupport.hpp"

#include <memory>
#include <vector>

namespace spritz {
namespace {

std::vector<LevelTemplate> NamedLevels(const std::string& prefix, int count) {
    std::vector<LevelTemplate> levels;
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + " " + std::to_string(i);
        levels.push_back(
            {name, [name](engine::Scene& s) -> engine::GameObject& { return s.CreateObject(name); }});
    }
    return levels;
}

// A level controller next to a daily manager with two collections of three
// levels and a holiday manager with one collection of two.
class CollectionModes : public GameManagerTest {
  protected:
    void SetUp() override {
        engine::GameObject& collections = scene().CreateObject("Collections");
        collections.SetActive(false);
        daily = &collections.AddComponent<DailyManager>();
        holiday = &collections.AddComponent<HolidayManager>();
        daily->m_DailyLevelConfig = {{"First", NamedLevels("Daily A", 3)},
                                     {"Second", NamedLevels("Daily B", 3)}};
        holiday->m_HolidayLevelConfig = {{"Winter", NamedLevels("Holiday", 2)}};
        collections.SetActive(true);
        Started(3, {{"key_player_level", 5}});
    }

    DailyManager* daily = nullptr;
    HolidayManager* holiday = nullptr;
};

TEST_F(CollectionModes, ADailyLevelPlaysItsCollectionsEntryInDailyMode) {
    engine::RecordingAnalytics analytics;
    manager->LoadDailyLevel(1, 2);
    EXPECT_EQ(CurrentName(), "Daily B 1");
    EXPECT_EQ(manager->m_CurrentMode, GAME_MODE::Daily);
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"play_daily_1_2"}));
}

TEST_F(CollectionModes, NextLevelAdvancesInsideTheDailyCollection) {
    daily->m_CurrentDaily = 0;
    daily->m_CurrentDailyLevel = 1;
    manager->LoadDailyLevel(0, 1);
    manager->OnNextLevel();
    EXPECT_EQ(daily->m_CurrentDailyLevel, 2);
    EXPECT_EQ(CurrentName(), "Daily A 1");
    EXPECT_EQ(player->m_PlayerLevel, 5) << "the normal level waits";
}

TEST_F(CollectionModes, AHolidayLevelPlaysInHolidayModeWithNoEvent) {
    engine::RecordingAnalytics analytics;
    holiday->m_CurrentHoliday = 0;
    holiday->m_CurrentHolidayevel = 1;
    manager->LoadHolidayLevel(0, 1);
    EXPECT_EQ(CurrentName(), "Holiday 0");
    EXPECT_EQ(manager->m_CurrentMode, GAME_MODE::Holiday);
    manager->OnNextLevel();
    EXPECT_EQ(CurrentName(), "Holiday 1");
    EXPECT_TRUE(analytics.names().empty());
}

struct MissingCase {
    bool dailyMode;
    int id;
    int level;
};

class MissingCollectionLevel : public CollectionModes, public ::testing::WithParamInterface<MissingCase> {};

// Past the end of a list (or before it) the game logs and goes back to the
// stored normal level instead of reading outside the list.
TEST_P(MissingCollectionLevel, FallsBackToTheStoredNormalLevel) {
    const MissingCase& c = GetParam();
    engine::testing::LogCapture log;
    if (c.dailyMode) {
        manager->LoadDailyLevel(c.id, c.level);
    } else {
        manager->LoadHolidayLevel(c.id, c.level);
    }
    EXPECT_EQ(CurrentName(), "Level 1");
    EXPECT_EQ(manager->m_CurrentMode, GAME_MODE::Normal);
    EXPECT_TRUE(log.Contains("back to normal play"));
}

INSTANTIATE_TEST_SUITE_P(Lists, MissingCollectionLevel,
                         ::testing::Values(MissingCase{true, 0, 4}, MissingCase{true, 0, 0},
                                           MissingCase{true, 2, 1}, MissingCase{true, -1, 1},
                                           MissingCase{false, 0, 3}, MissingCase{false, 1, 1}));

TEST_F(CollectionModes, TheLastDailyLevelMovesOnToNormalPlayWhenNextIsAskedForAgain) {
    daily->m_CurrentDaily = 0;
    daily->m_CurrentDailyLevel = 3;
    manager->LoadDailyLevel(0, 3);
    manager->OnNextLevel();
    EXPECT_EQ(manager->m_CurrentMode, GAME_MODE::Normal);
    EXPECT_EQ(CurrentName(), "Level 1");
}

TEST_F(GameManagerTest, LoadingStartingAndCompletingSendTheirEvents) {
    engine::RecordingAnalytics analytics;
    Started(3, {{"key_player_level", 7}});
    Frames(150);
    manager->OnLevelComplete();
    const std::vector<engine::AnalyticsEvent> events = analytics.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "play_level_7");
    EXPECT_FALSE(events[0].value.has_value());
    EXPECT_EQ(events[1].name, engine::Analytics::kAppOpenEvent);
    EXPECT_EQ(events[2], (engine::AnalyticsEvent{"level_completed", "play_time", std::int64_t{2}, {}}));
}

class CompletionVibration : public GameManagerTest,
                            public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CompletionVibration, VibratesOnceOnlyWhenTheSettingIsOn) {
    int rumbles = 0;
    engine::Vibrator::Use(std::make_shared<engine::DesktopVibrator>(
        std::string(Android_Vibration::kHostActivityClass), [&rumbles](const engine::Rumble&) {
            ++rumbles;
            return true;
        }));
    Started(3, {{"key_setting_vibrate", GetParam().first}});
    manager->OnLevelComplete();
    Frames(10);
    engine::Vibrator::Use(nullptr);
    EXPECT_EQ(rumbles, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Settings, CompletionVibration,
                         ::testing::Values(std::pair{1, 1}, std::pair{0, 0}, std::pair{2, 0}));

} // namespace
} // namespace spritz
