/*
 * Checks the daily and holiday modes, the events and vibration sent during play, and loads that
 * wait for their files. The fixtures add collection managers beside the level controller, and a
 * later one swaps in templates whose prepare function answers from a set the test fills. Loading a
 * level that is not ready leaves the old one and its mode in place; the manager asks again on
 * later frames and builds the new one once it is ready. A load outside a collection falls back to
 * the stored normal level.
 */
#include "engine/platform/DesktopVibrator.hpp"
#include "engine/platform/Vibrator.hpp"
#include "engine/sdk/RecordingAnalytics.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/services/Android_Vibration.hpp"
#include "tests/game/core/GameManagerTestSupport.hpp"

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

namespace spritz {
namespace {

std::vector<LevelTemplate> NamedLevels(const std::string& prefix, int count) {
    std::vector<LevelTemplate> levels;
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + " " + std::to_string(i);
        // The name is captured by value, since the function is called long after this loop has
        // ended.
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
        // The object stays inactive while the lists are filled, so the managers become active with
        // their collections already in place.
        collections.SetActive(false);
        daily = &collections.AddComponent<DailyManager>();
        holiday = &collections.AddComponent<HolidayManager>();
        daily->m_DailyLevelConfig = {{"First", NamedLevels("Daily A", 3)},
                                     {"Second", NamedLevels("Daily B", 3)}};
        holiday->m_HolidayLevelConfig = {{"Winter", NamedLevels("Holiday", 2)}};
        collections.SetActive(true);
        // With three normal levels, stored level 5 is entry (5 - 1) % 3 = 1. That is why the tests
        // that return to normal play expect "Level 1".
        Started(3, {{"key_player_level", 5}});
    }

    DailyManager* daily = nullptr;
    HolidayManager* holiday = nullptr;
};

TEST_F(CollectionModes, ADailyLevelPlaysItsCollectionsEntryInDailyMode) {
    engine::RecordingAnalytics analytics;
    // The collection id counts from 0 and the level from 1, so (1, 2) is the second entry of the
    // second collection, "Daily B 1". The event carries both numbers as they were passed.
    manager->LoadDailyLevel(1, 2);
    EXPECT_EQ(CurrentName(), "Daily B 1");
    EXPECT_EQ(manager->m_CurrentMode, GAME_MODE::Daily);
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"play_daily_1_2"}));
}

TEST_F(CollectionModes, NextLevelAdvancesInsideTheDailyCollection) {
    // The daily manager's own position is set to match the load below, because OnNextLevel is
    // expected to move it on from 1 to 2.
    daily->m_CurrentDaily = 0;
    daily->m_CurrentDailyLevel = 1;
    manager->LoadDailyLevel(0, 1);
    manager->OnNextLevel();
    EXPECT_EQ(daily->m_CurrentDailyLevel, 2);
    EXPECT_EQ(CurrentName(), "Daily A 1");
    // The normal record must not move, or winning daily levels would skip normal ones.
    EXPECT_EQ(player->m_PlayerLevel, 5) << "the normal level waits";
}

TEST_F(CollectionModes, AHolidayLevelPlaysInHolidayModeWithNoEvent) {
    // The recorder starts after the setup, so the event of the normal level loaded there is not in
    // it and the list can be empty at the end.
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

// One load that has no entry: the id counts collections from 0 and the level counts from 1.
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

// The daily rows try level 4 of three, level 0, a third collection where there are two, and id -1.
// The holiday rows try level 3 of two and a second collection where there is one.
INSTANTIATE_TEST_SUITE_P(Lists, MissingCollectionLevel,
                         ::testing::Values(MissingCase{true, 0, 4}, MissingCase{true, 0, 0},
                                           MissingCase{true, 2, 1}, MissingCase{true, -1, 1},
                                           MissingCase{false, 0, 3}, MissingCase{false, 1, 1}));

TEST_F(CollectionModes, TheLastDailyLevelMovesOnToNormalPlayWhenNextIsAskedForAgain) {
    daily->m_CurrentDaily = 0;
    // Level 3 is the last of the collection, so the step to 4 finds no entry and takes the same
    // way back as a missing level.
    daily->m_CurrentDailyLevel = 3;
    manager->LoadDailyLevel(0, 3);
    manager->OnNextLevel();
    EXPECT_EQ(manager->m_CurrentMode, GAME_MODE::Normal);
    EXPECT_EQ(CurrentName(), "Level 1");
}

TEST_F(GameManagerTest, LoadingStartingAndCompletingSendTheirEvents) {
    // The recorder must exist before Started, since the play event is sent when the first frame
    // loads the level.
    engine::RecordingAnalytics analytics;
    Started(3, {{"key_player_level", 7}});
    Frames(150);
    manager->OnLevelComplete();
    const std::vector<engine::AnalyticsEvent> events = analytics.events();
    ASSERT_EQ(events.size(), 3u);
    // The event carries the level number as stored, 7, and not the wrapped entry (7 - 1) % 3 = 0
    // that is played.
    EXPECT_EQ(events[0].name, "play_level_7");
    EXPECT_FALSE(events[0].value.has_value());
    EXPECT_EQ(events[1].name, engine::Analytics::kAppOpenEvent);
    // The 150 frames are 2.5 s, which is sent as 2 whole seconds.
    EXPECT_EQ(events[2], (engine::AnalyticsEvent{"level_completed", "play_time", std::int64_t{2}, {}}));
}

class CompletionVibration : public GameManagerTest,
                            public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CompletionVibration, VibratesOnceOnlyWhenTheSettingIsOn) {
    int rumbles = 0;
    // The vibrator is shared by the whole program, so a counting one is put in before play starts.
    engine::Vibrator::Use(std::make_shared<engine::DesktopVibrator>(
        std::string(Android_Vibration::kHostActivityClass), [&rumbles](const engine::Rumble&) {
            ++rumbles;
            return true;
        }));
    Started(3, {{"key_setting_vibrate", GetParam().first}});
    manager->OnLevelComplete();
    Frames(10);
    // Taken out again before the test returns, because its callback holds a reference to the local
    // counter.
    engine::Vibrator::Use(nullptr);
    EXPECT_EQ(rumbles, GetParam().second);
}

// Only the value 1 means on: a stored 2 must keep the device as still as 0 does.
INSTANTIATE_TEST_SUITE_P(Settings, CompletionVibration,
                         ::testing::Values(std::pair{1, 1}, std::pair{0, 0}, std::pair{2, 0}));

// Levels whose files are read while the test says so: a level is ready once
// its name is in `ready`; `made` counts the objects built of each.
struct SlowLevels {
    std::set<std::string> ready;
    std::map<std::string, int> made;

    std::vector<LevelTemplate> List(const std::string& prefix, int count) {
        std::vector<LevelTemplate> levels = NamedLevels(prefix, count);
        for (LevelTemplate& level : levels) {
            // The original create function is copied into the new one, which counts the call and
            // then passes it on. Both this and prepare hold a pointer to the SlowLevels object, so
            // it must stay in place while levels are loaded.
            level.create = [this, name = level.name,
                            create = level.create](engine::Scene& s) -> engine::GameObject& {
                ++made[name];
                return create(s);
            };
            level.prepare = [this, name = level.name] { return ready.contains(name); };
        }
        return levels;
    }

    // Summing over all names also catches a level built under a name the test did not expect.
    int MadeInAll() const {
        int all = 0;
        for (const auto& [name, count] : made) {
            all += count;
        }
        return all;
    }
};

// Normal level 5 ("Level 1") is being played; the normal list, a daily and a
// holiday collection are then read slowly.
class SlowCollectionModes : public CollectionModes {
  protected:
    void SetUp() override {
        // The base setup comes first, so "Level 1" is on screen before the lists are swapped and
        // is not counted in made.
        CollectionModes::SetUp();
        manager->m_LevelObjects = slow.List("Slow level", 3);
        daily->m_DailyLevelConfig = {{"Slow", slow.List("Daily", 2)}};
        holiday->m_HolidayLevelConfig = {{"Slow", slow.List("Holiday", 2)}};
    }

    SlowLevels slow;
};

// One way to ask for a level, with the frames its files take and the level and mode that must
// follow. With framesWaited at 0 the files are ready before the load is asked for.
struct WaitCase {
    const char* what;
    std::function<void(GameManager&)> load;
    int loads; // asked for that many times while waiting (taps)
    int framesWaited;
    std::string level;
    GAME_MODE mode;
};

// GoogleTest finds this through the argument type and uses it to name a case in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.what;
}

class WaitingLoad : public SlowCollectionModes, public ::testing::WithParamInterface<WaitCase> {};

// While its files are read the screen stays as it was: the level on it is
// neither destroyed nor replaced, the mode stays; then the level starts
// once, however often it was asked for.
TEST_P(WaitingLoad, TheLevelOnScreenStaysUntilTheFilesAreReadThenTheNewOneStartsOnce) {
    const WaitCase& c = GetParam();
    SCOPED_TRACE(c.what);
    // A weak pointer can tell whether the old level is gone without keeping it alive, which would
    // spoil the check for expiry below.
    const std::weak_ptr<engine::GameObject> before = manager->m_CurrentLevelObject->weak();
    if (c.framesWaited == 0) {
        slow.ready.insert(c.level);
    }
    for (int i = 0; i < c.loads; ++i) {
        c.load(*manager);
    }
    if (c.framesWaited == 0) {
        EXPECT_EQ(CurrentName(), c.level) << "ready files start the level in the frame that asks";
    }
    // The checks come before the step, so the first round sees the state right after the request,
    // with no frame in between.
    for (int frame = 0; frame < c.framesWaited; ++frame) {
        ASSERT_FALSE(before.expired());
        EXPECT_EQ(manager->m_CurrentLevelObject, before.lock().get());
        EXPECT_FALSE(before.lock()->isDestroyed());
        EXPECT_EQ(manager->m_CurrentMode, GAME_MODE::Normal);
        EXPECT_TRUE(manager->IsWaitingForLevel());
        EXPECT_EQ(slow.MadeInAll(), 0);
        Frames(1);
    }
    // The files become ready between two frames, and a single frame must be enough to start the
    // level.
    slow.ready.insert(c.level);
    Frames(1);
    EXPECT_EQ(CurrentName(), c.level);
    EXPECT_EQ(manager->m_CurrentMode, c.mode);
    EXPECT_TRUE(before.expired());
    EXPECT_FALSE(manager->IsWaitingForLevel());
    // Ten more frames give a second tap's request time to build the level again, which the counts
    // below would show.
    Frames(10);
    EXPECT_EQ(slow.made[c.level], 1);
    EXPECT_EQ(slow.MadeInAll(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, WaitingLoad,
    ::testing::Values(WaitCase{"a daily collection's first level",
                               [](GameManager& m) { m.LoadDailyLevel(0, 1); }, 1, 3, "Daily 0",
                               GAME_MODE::Daily},
                      WaitCase{"its tile tapped twice", [](GameManager& m) { m.LoadDailyLevel(0, 1); }, 2, 3,
                               "Daily 0", GAME_MODE::Daily},
                      WaitCase{"a holiday level", [](GameManager& m) { m.LoadHolidayLevel(0, 2); }, 1, 2,
                               "Holiday 1", GAME_MODE::Holiday},
                      WaitCase{"a normal level chosen from a screen", [](GameManager& m) { m.LoadLevel(2); },
                               1, 1, "Slow level 1", GAME_MODE::Normal},
                      WaitCase{"files already read", [](GameManager& m) { m.LoadDailyLevel(0, 2); }, 1, 0,
                               "Daily 1", GAME_MODE::Daily}));

TEST_F(SlowCollectionModes, ALaterLoadTakesThePlaceOfOneStillWaiting) {
    // The daily level's files are not ready, so this request is left waiting when the next one
    // arrives.
    manager->LoadDailyLevel(0, 1);
    Frames(2);
    slow.ready.insert("Slow level 2");
    manager->LoadLevel(3);
    EXPECT_EQ(CurrentName(), "Slow level 2");
    // The files of the replaced request arrive late. If it were still remembered, one of the next
    // five frames would start it.
    slow.ready.insert("Daily 0");
    Frames(5);
    EXPECT_EQ(CurrentName(), "Slow level 2");
    EXPECT_EQ(manager->m_CurrentMode, GAME_MODE::Normal);
    // Looking up a name that was never built adds an entry of 0, so no check for its presence is
    // needed.
    EXPECT_EQ(slow.made["Daily 0"], 0);
    EXPECT_FALSE(manager->IsWaitingForLevel());
}

// A run stepped at a fixed rate must come out the same however fast the
// files are read: the level is built in the frame that asks for it.
TEST_F(SlowCollectionModes, ARunSteppedAtAFixedRateStartsTheLevelWithoutWaiting) {
    // The ready set is empty, so prepare would answer no; with a fixed step the level has to be
    // built regardless.
    engine::Time::SetFixedStep(true);
    manager->LoadDailyLevel(0, 1);
    EXPECT_EQ(CurrentName(), "Daily 0");
    EXPECT_EQ(manager->m_CurrentMode, GAME_MODE::Daily);
    EXPECT_FALSE(manager->IsWaitingForLevel());
}

TEST_F(GameManagerTest, TheFirstLevelWaitsForItsFilesWithNothingBuiltTwice) {
    Build(3, {{"key_player_level", 2}});
    SlowLevels slow;
    // The swap comes before any frame has run, so the first load already meets the slow templates.
    // Stored level 2 is their second entry, "Slow level 1".
    manager->m_LevelObjects = slow.List("Slow level", 3);
    Frames(3);
    EXPECT_EQ(manager->m_CurrentLevelObject, nullptr);
    EXPECT_TRUE(manager->IsWaitingForLevel());
    slow.ready.insert("Slow level 1");
    // The level starts in one of these frames, and the others show that a finished wait does not
    // build it again.
    Frames(3);
    EXPECT_EQ(CurrentName(), "Slow level 1");
    EXPECT_EQ(slow.MadeInAll(), 1);
}

} // namespace
} // namespace spritz
