/*
 * Tests the spray upgrade popup, which offers one level for a video and shows it on a meter. The
 * reward saves the level and strengthens the stream within the call, and a celebration of about a
 * second then delays the close button. That timer replaces the two-second one of the offer. A
 * showing pays at most once, and the next showing makes the offer again.
 */
#include "game/meta/PopupUpgradeSpray.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/WaterParticles.hpp"
#include "tests/game/meta/UpgradeFixture.hpp"

#include <gtest/gtest.h>
#include <string>

namespace spritz {
namespace {

using testing::UpgradeScene;

TEST(SprayUpgrade, TheCloseButtonComesTwoSecondsAfterShowingWithNoThanks) {
    UpgradeScene game({{"key_player_level", 3}});
    game.Open();
    EXPECT_TRUE(game.upgrade->m_ButtonOpen->activeSelf());
    EXPECT_FALSE(game.upgrade->m_ButtonClose->activeSelf());
    EXPECT_EQ(game.upgrade->m_TextClose->text(), "ID_LOSE_IT");
    // 1.9 s and then 2.1 s bracket the two seconds without depending on the exact frame.
    game.StepSeconds(1.9f);
    EXPECT_FALSE(game.upgrade->m_ButtonClose->activeSelf());
    game.StepSeconds(0.2f);
    EXPECT_TRUE(game.upgrade->m_ButtonClose->activeSelf());
}

TEST(SprayUpgrade, TheMeterShowsTheStoredLevelAndTheSegmentTheVideoAdds) {
    UpgradeScene game({{"key_spray_level", 2}});
    game.Open();
    for (int level = 0; level <= 6; ++level) {
        // Of the seven segments just one may be lit in each row: 2 for the stored level, and 3 for
        // the level the video would give.
        EXPECT_EQ(game.upgrade->m_Lines[static_cast<std::size_t>(level)]->activeSelf(), level == 2) << level;
        EXPECT_EQ(game.upgrade->m_NextLines[static_cast<std::size_t>(level)]->activeSelf(), level == 3)
            << level;
    }
}

TEST(SprayUpgrade, TheRewardIsStoredAtOnceAndTheStreamIsStrongerAtOnce) {
    UpgradeScene game({{"key_spray_level", 1}});
    game.Open();
    // Level 1 sprays at 150 and level 2 at 200, so reading the rate before and after the reward
    // shows the new level reaching the particles with no time step between.
    EXPECT_FLOAT_EQ(game.SprayRate(), 150.0f);
    ASSERT_TRUE(game.upgrade->CanTakeReward(RewardVideoType::UPGRADE_SPRAY));
    game.upgrade->TakeReward(RewardVideoType::UPGRADE_SPRAY);
    // Before the second of celebration: a run killed now keeps the upgrade.
    EXPECT_EQ(engine::Prefs::GetInt("key_spray_level", 0), 2);
    EXPECT_FLOAT_EQ(game.SprayRate(), 200.0f);
    EXPECT_FALSE(game.upgrade->m_ButtonOpen->activeSelf());
    EXPECT_FALSE(game.upgrade->m_ButtonClose->activeSelf());
    EXPECT_EQ(game.upgrade->m_TextClose->text(), "ID_THANK_YOU");
    // The wait is counted from the reward: still hidden after 0.9 s, shown by 1.1 s.
    game.StepSeconds(0.9f);
    EXPECT_FALSE(game.upgrade->m_ButtonClose->activeSelf());
    game.StepSeconds(0.2f);
    EXPECT_TRUE(game.upgrade->m_ButtonClose->activeSelf());
    // The two-second timer of the offer was cancelled: nothing else changes.
    game.StepSeconds(2.0f);
    EXPECT_EQ(game.upgrade->m_TextClose->text(), "ID_THANK_YOU");
}

TEST(SprayUpgrade, ARewardReportedTwicePaysOnce) {
    UpgradeScene game;
    game.Open();
    game.upgrade->TakeReward(RewardVideoType::UPGRADE_SPRAY);
    EXPECT_FALSE(game.upgrade->CanTakeReward(RewardVideoType::UPGRADE_SPRAY));
    // Reports the finished video directly, without asking CanTakeReward, so the popup's own guard
    // must keep the level at 1 both saved and in memory.
    game.upgrade->OnOpenCompleted();
    game.StepSeconds(1.5f);
    EXPECT_EQ(engine::Prefs::GetInt("key_spray_level", 0), 1);
    EXPECT_EQ(game.player->m_SprayLevel, 1);
}

TEST(SprayUpgrade, EachShowingOffersAgainAndClosingReturnsToTheResult) {
    // One reward takes level 5 to 6, which is why segment 6 is lit at the second showing.
    UpgradeScene game({{"key_spray_level", 5}});
    game.Open();
    game.upgrade->TakeReward(RewardVideoType::UPGRADE_SPRAY);
    game.StepSeconds(1.5f);
    game.upgrade->OnClose();
    game.StepSeconds(0.5f);
    EXPECT_TRUE(game.upgrade->m_MainCamera->activeSelf());
    EXPECT_TRUE(game.IsOpen(PopupName::PopupResult));
    EXPECT_TRUE(game.IsOpen(PopupName::PopupIngame));
    EXPECT_FALSE(game.IsOpen(PopupName::PopupUpgradeSpray));
    game.Open();
    // The flag left by the first reward must be cleared on showing, or the popup would come up as
    // already used.
    EXPECT_FALSE(game.upgrade->m_Opened);
    EXPECT_TRUE(game.upgrade->m_Lines[6]->activeSelf());
    EXPECT_TRUE(game.upgrade->CanTakeReward(RewardVideoType::UPGRADE_SPRAY));
}

} // namespace
} // namespace spritz
