/*
 * Plays the offer to triple the daily reward against a test ad network and checks the player's
 * money, live and stored. The fixture brings the scene to the finished daily collection, and the
 * test then takes one video closed early and one watched to the end.
 */
#include "engine/ads/TestAdNetwork.hpp"
#include "engine/ads/TestAdScreen.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace spritz {
namespace {

// The daily panel after the last level of a collection of three, with the ad
// controller over the test network (a video of 4 s).
class TripleDailyReward : public ::testing::Test {
  protected:
    TripleDailyReward() {
        engine::TestAdSettings settings;
        settings.rewarded.length = 4.0;
        network = std::make_shared<engine::TestAdNetwork>(settings);
        engine::GameObject& object = game.scene().CreateObject("Ads");
        // Both components get the network before the object is switched on.
        object.SetActive(false);
        object.AddComponent<AdmobController>().SetNetwork(network);
        object.AddComponent<engine::TestAdScreen>().Setup(network, engine::TestAdLook{});
        object.SetActive(true);
        // The collection has three levels and the current one is set to 3 below, which makes it
        // the last.
        game.daily->m_DailyLevelConfig = {DailyCollectionConfig{"Pets", std::vector<LevelTemplate>(3)}};
        game.manager->m_CurrentMode = GAME_MODE::Daily;
        game.daily->m_CurrentDailyLevel = 3;
        game.ShowResult();
        game.StepSeconds(1.7f);
    }

    testing::ResultScene game{{{"key_player_level", 12}, {"key_money", 40}, {"key_current_daily_level", 3}}};
    std::shared_ptr<engine::TestAdNetwork> network;
};

TEST_F(TripleDailyReward, AWatchedVideoPaysThreeHundredOnceAClosedOneNothing) {
    // The early close comes first because it must leave the offer standing for the second round.
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        game.result->OnX3Daily();
        game.Step();
        ASSERT_TRUE(network->onScreen().has_value());
        game.result->OnX3Daily(); // a second tap while the video plays
        // The video lasts 4 s, so 4.2 s is past its end and 3.2 s falls short.
        game.StepSeconds(watched ? 4.2f : 3.2f);
        network->TapClose();
        game.StepSeconds(0.2f);
        ASSERT_FALSE(network->onScreen().has_value());
        if (!watched) {
            EXPECT_EQ(game.player->m_Money, 40);
            EXPECT_TRUE(game.result->m_ButtonClaimX3->activeSelf()) << "the offer stays";
            game.StepSeconds(1.0f); // the next video loads
        }
    }
    game.StepSeconds(3.0f);
    // 40 at the start plus 300 once; a second payment would give 640.
    EXPECT_EQ(game.player->m_Money, 340);
    EXPECT_EQ(game.StoredMoney(), 340);
    EXPECT_TRUE(game.IsOpen(PopupName::PopupInventoryPreview));
}

} // namespace
} // namespace spritz
