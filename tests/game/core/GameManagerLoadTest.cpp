/*
 * Checks how the manager turns the stored level number into a level object, and how that number
 * moves on. Build loads the player record but no level; the first frame loads it, so tests that
 * swap templates or prefetch act in between. Level numbers count from 1 and wrap round the list,
 * and numbers below 1 are played as level 1. OnNextLevel advances the record and loads the result,
 * while LoadLevel replaces the object on screen and restarts the play time.
 */
#include "game/core/KeyString.hpp"
#include "tests/game/core/GameManagerTestSupport.hpp"

#include <string>
#include <vector>

namespace spritz {
namespace {

TEST_F(GameManagerTest, TheCreationStepLoadsThePlayerRecord) {
    Build(3, {{"key_player_level", 4}, {"key_money", 35}});
    EXPECT_TRUE(player->loaded());
    EXPECT_EQ(player->m_PlayerLevel, 4);
    EXPECT_EQ(player->m_Money, 35);
    EXPECT_EQ(manager->m_CurrentLevelObject, nullptr) << "the level loads on the first frame";
}

TEST_F(GameManagerTest, TheFirstFrameLoadsTheStoredLevelInNormalMode) {
    Started(3, {{"key_player_level", 2}});
    EXPECT_EQ(CurrentName(), "Level 1");
    EXPECT_EQ(manager->m_CurrentMode, GAME_MODE::Normal);
    EXPECT_EQ(manager->m_LevelCount, 0);
}

struct WrapCase {
    int level;
    const char* expected;
};

class LevelWrap : public GameManagerTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LevelWrap, LevelsPastTheListRepeatItFromTheFirstEntry) {
    Started(3);
    manager->LoadLevel(GetParam().level);
    EXPECT_EQ(CurrentName(), GetParam().expected);
}

// The entry is (level - 1) % 3: level 4 gives 0 and starts the list again, and level 3002 gives
// 3001 % 3 = 1.
INSTANTIATE_TEST_SUITE_P(ThreeTemplates, LevelWrap,
                         ::testing::Values(WrapCase{1, "Level 0"}, WrapCase{3, "Level 2"},
                                           WrapCase{4, "Level 0"}, WrapCase{5, "Level 1"},
                                           WrapCase{3002, "Level 1"}));

TEST_F(GameManagerTest, LoadingALevelReplacesTheOneBeforeAtTheOrigin) {
    Started(3);
    engine::GameObject* first = manager->m_CurrentLevelObject;
    ASSERT_NE(first, nullptr);
    // The raw pointer must not be used once the object is freed, so a weak pointer is kept to see
    // when that happens.
    std::weak_ptr<engine::GameObject> firstAlive = first->weak();
    // Moved away from the origin so that a new level taking over the old one's position would be
    // noticed.
    first->transform().SetPosition({3.0f, 1.0f, 0.0f});
    manager->LoadLevel(2);
    // The old object is marked destroyed at once but released by the next frame, so it can still
    // be asked here.
    EXPECT_TRUE(first->isDestroyed());
    Frames(1);
    EXPECT_TRUE(firstAlive.expired());
    ASSERT_NE(manager->m_CurrentLevelObject, nullptr);
    EXPECT_EQ(manager->m_CurrentLevelObject->transform().position(), engine::Vec3(0.0f));
    EXPECT_EQ(scene().Find("Level 0"), nullptr);
}

struct PrefetchCase {
    int storedLevel;
    const char* expected;
};

class StartLevelPrefetch : public GameManagerTest, public ::testing::WithParamInterface<PrefetchCase> {};

// The level read ahead is the one the first frame then loads, never another.
TEST_P(StartLevelPrefetch, ReadsAheadTheLevelTheFirstFrameLoads) {
    Build(3, {{"key_player_level", GetParam().storedLevel}});
    // Comparing the whole list, not just its first entry, also fails when a second level is read
    // ahead or the same one is asked for twice.
    std::vector<std::string> prefetched;
    for (LevelTemplate& level : manager->m_LevelObjects) {
        level.prepare = [&prefetched, name = level.name] {
            prefetched.push_back(name);
            return true;
        };
    }
    manager->PrefetchStartLevel();
    EXPECT_EQ(prefetched, std::vector<std::string>{GetParam().expected});
    Frames(1);
    EXPECT_EQ(CurrentName(), GetParam().expected);
}

// Stored level 5 reads ahead entry (5 - 1) % 3 = 1. Numbers 0 and -7 must be raised to level 1
// before the index is taken.
INSTANTIATE_TEST_SUITE_P(ThreeTemplates, StartLevelPrefetch,
                         ::testing::Values(PrefetchCase{1, "Level 0"}, PrefetchCase{2, "Level 1"},
                                           PrefetchCase{5, "Level 1"}, PrefetchCase{0, "Level 0"},
                                           PrefetchCase{-7, "Level 0"}));

class DamagedStoredLevel : public GameManagerTest, public ::testing::WithParamInterface<int> {};

// A store edited by hand or damaged must not index before the level list,
// and play must go on from level 1, not count up from below it.
TEST_P(DamagedStoredLevel, PlaysLevelOneAndGoesOnToLevelTwo) {
    Started(3, {{"key_player_level", GetParam()}});
    EXPECT_EQ(CurrentName(), "Level 0");
    // The record itself is corrected, not only the level shown; otherwise a stored -5 would step
    // to -4 and play the first level again.
    EXPECT_EQ(player->m_PlayerLevel, 1);
    manager->OnNextLevel();
    EXPECT_EQ(player->m_PlayerLevel, 2);
    EXPECT_EQ(CurrentName(), "Level 1");
}

TEST_P(DamagedStoredLevel, ALoadBelowLevelOneIsLoggedAndPlaysLevelOne) {
    Started(3, {{"key_player_level", 2}});
    engine::testing::LogCapture log;
    player->m_PlayerLevel = GetParam(); // as a caller that kept a bad number would pass it
    manager->LoadLevel(GetParam());
    EXPECT_EQ(CurrentName(), "Level 0");
    EXPECT_TRUE(log.Contains("playing level 1"));
    // The next level can only be the second if LoadLevel also mended the bad number in the record.
    manager->OnNextLevel();
    EXPECT_EQ(CurrentName(), "Level 1");
}

// INT32_MIN is the hardest case, because subtracting 1 from it to get an index would overflow.
INSTANTIATE_TEST_SUITE_P(BelowOne, DamagedStoredLevel, ::testing::Values(0, -5, INT32_MIN));

TEST_F(GameManagerTest, AnEmptyLevelListLogsAndLoadsNothing) {
    // The capture is opened before Started, because the message is logged when the first frame
    // tries to load a level.
    engine::testing::LogCapture log;
    Started(0);
    EXPECT_EQ(manager->m_CurrentLevelObject, nullptr);
    EXPECT_TRUE(log.Contains("no levels to load"));
    manager->OnNextLevel();
    EXPECT_EQ(manager->m_CurrentLevelObject, nullptr);
}

TEST_F(GameManagerTest, NextLevelAdvancesTheRecordInMemoryAndLoadsIt) {
    Started(3, {{"key_player_level", 3}});
    manager->OnNextLevel();
    EXPECT_EQ(player->m_PlayerLevel, 4);
    EXPECT_EQ(CurrentName(), "Level 0");
    EXPECT_EQ(manager->m_CurrentMode, GAME_MODE::Normal);
}

TEST_F(GameManagerTest, TheLastLevelThereIsStaysTheLevelWhenWon) {
    // Adding 1 to this number would overflow a signed int, so the record has to stay where it is.
    Started(3, {{"key_player_level", INT32_MAX}});
    manager->OnNextLevel();
    EXPECT_EQ(player->m_PlayerLevel, INT32_MAX);
    EXPECT_EQ(CurrentName(), "Level 0"); // (2147483647 - 1) % 3
}

TEST_F(GameManagerTest, PlayTimeCountsWholeSecondsOfTheGameClockSinceTheLoad) {
    Started(3);
    Frames(150); // 2.5 s
    // Part seconds are dropped, not rounded: 150 frames are 2.5 s and read 2, and 60 more make 3.5
    // s and read 3.
    EXPECT_EQ(manager->GetPlayTime(), 2);
    Frames(60);
    EXPECT_EQ(manager->GetPlayTime(), 3);
    manager->LoadLevel(2);
    // No frame passes after the load, so the count must restart in LoadLevel itself.
    EXPECT_EQ(manager->GetPlayTime(), 0);
}

} // namespace
} // namespace spritz
