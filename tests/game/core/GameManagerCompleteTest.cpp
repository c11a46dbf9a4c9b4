/*
 * Checks what follows a completed level: the confetti, the bounce of the level object, and the
 * rule that decides whether the spray upgrade is offered. The first tests start a level, call
 * OnLevelComplete and step frames to sample the timed sequence, which a newly loaded level must
 * cut short. The rule tests only build the manager, set the player record and call
 * IsLevelShowUpgrade, which also changes emptyLevelCount, so the order of calls matters.
 */
#include "engine/flow/Tweens.hpp"
#include "tests/game/core/GameManagerTestSupport.hpp"

#include <algorithm>
#include <vector>

namespace spritz {
namespace {

constexpr int kFramesPerSecond = 60;

TEST_F(GameManagerTest, CompletionShowsConfettiAtOnceAndStopsItThreeAndAHalfSecondsLater) {
    Started(3);
    manager->OnLevelComplete();
    EXPECT_EQ(manager->m_LevelCount, 1);
    EXPECT_TRUE(confetti->activeSelf());
    Frames(3 * kFramesPerSecond + 25); // 3.42 s
    EXPECT_TRUE(confetti->activeSelf());
    Frames(10); // 3.58 s
    EXPECT_FALSE(confetti->activeSelf());
}

TEST_F(GameManagerTest, CompletionBouncesTheLevelObjectUpPastAFifthAndBackToItsScale) {
    Started(3);
    engine::GameObject& level = *manager->m_CurrentLevelObject;
    // A scale other than 1 shows that the bounce is relative to the level's own size: a fifth more
    // than 2.0 is 2.4, not 2.2.
    level.transform().SetLocalScale(engine::Vec3(2.0f));
    manager->OnLevelComplete();
    std::vector<float> sizes;
    // Eighty frames are 1.33 s, long enough for the bounce to end, which the last two checks need.
    for (int frame = 0; frame < 80; ++frame) {
        Frames(1);
        sizes.push_back(level.transform().localScale().x);
    }
    const float peak = *std::max_element(sizes.begin(), sizes.end());
    const float low = *std::min_element(sizes.begin(), sizes.end());
    const auto top = std::max_element(sizes.begin(), sizes.end()) - sizes.begin();
    EXPECT_GT(peak, 2.0f * 1.2f) << "the ends overshoot the fifth";
    // 0.55 s up, then the way back pulls up again before it falls.
    EXPECT_GT(top, 33);
    // The object may overshoot upwards but must not dip below the scale it started from.
    EXPECT_GE(low, 2.0f);
    EXPECT_FLOAT_EQ(sizes.back(), 2.0f);
    EXPECT_FALSE(engine::Tweens::IsTweening(level));
}

TEST_F(GameManagerTest, ALevelLoadedDuringTheSequenceEndsItAndKeepsItsOwnScale) {
    Started(3);
    manager->OnLevelComplete();
    Frames(10);
    manager->OnNextLevel();
    EXPECT_FALSE(manager->IsRunning("coLevelComplete")) << "no popup for a level that is gone";
    // Only ten frames have passed, so the confetti is stopped by the load and not by its own 3.5
    // s.
    EXPECT_FALSE(confetti->activeSelf());
    // Longer than a whole bounce, so a tween left over from the old level would have shown on the
    // new one.
    Frames(80);
    EXPECT_EQ(manager->m_CurrentLevelObject->transform().localScale(), engine::Vec3(1.0f));
}

// One call of the rule: the player's state and the count of uneventful levels before it, then the
// answer and the count it must leave.
struct UpgradeCase {
    int level;
    int keys;
    int sprayLevel;
    int emptyBefore;
    bool expected;
    int emptyAfter;
};

class UpgradeRule : public GameManagerTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeRule, DecidesWhetherTheUpgradeReplacesTheResult) {
    const UpgradeCase& c = GetParam();
    // No frame is run, so no level is loaded; the rule needs only the record and the count.
    Build(3);
    player->m_PlayerLevel = c.level;
    player->m_Key = c.keys;
    player->m_SprayLevel = c.sprayLevel;
    manager->emptyLevelCount = c.emptyBefore;
    EXPECT_EQ(manager->IsLevelShowUpgrade(), c.expected);
    EXPECT_EQ(manager->emptyLevelCount, c.emptyAfter);
}

// The rows fix both results of a call. At level 27 a count of 2 makes this the third uneventful
// level, so the upgrade is offered and the count returns to 0. At level 6 three keys make the
// chest due, so the answer is no and the count of 2 is cleared.
INSTANTIATE_TEST_SUITE_P(Table, UpgradeRule,
                         ::testing::Values(
                             // The set levels offer it while nothing else is due.
                             UpgradeCase{3, 0, 0, 1, true, 1}, UpgradeCase{6, 2, 5, 0, true, 0},
                             UpgradeCase{12, 0, 0, 0, true, 0}, UpgradeCase{19, 0, 0, 0, true, 0},
                             UpgradeCase{23, 0, 0, 0, true, 0},
                             // Other levels below 25 never do, and leave the count alone.
                             UpgradeCase{4, 0, 0, 2, false, 2}, UpgradeCase{24, 0, 0, 1, false, 1},
                             // The chest takes precedence, and a full spray is never offered more.
                             UpgradeCase{6, 3, 0, 2, false, 0}, UpgradeCase{3, 0, 6, 1, false, 0},
                             UpgradeCase{30, 3, 0, 2, false, 0},
                             // From 25 on, every third uneventful level.
                             UpgradeCase{25, 0, 0, 0, false, 1}, UpgradeCase{26, 0, 0, 1, false, 2},
                             UpgradeCase{27, 0, 0, 2, true, 0}));

TEST_F(GameManagerTest, FromLevelTwentyFiveEveryThirdUneventfulLevelOffersTheUpgrade) {
    Build(3);
    std::vector<int> offered;
    // The count goes 1, 2 at levels 25 and 26 and the offer comes at 27. Level 28 makes it 1
    // again, the chest at 29 clears it, and 30 and 31 bring it to 2, so the next offer is at 32
    // instead of 30.
    for (int level = 25; level <= 33; ++level) {
        player->m_PlayerLevel = level;
        player->m_Key = level == 29 ? 3 : 0; // the chest falls due once and resets the count
        if (manager->IsLevelShowUpgrade()) {
            offered.push_back(level);
        }
    }
    EXPECT_EQ(offered, (std::vector<int>{27, 32}));
}

} // namespace
} // namespace spritz
