#include "engine/store/KeyValueStore.hpp"
#include "tests/game/meta/GiftFixture.hpp"
#include "tests/game/meta/UpgradeFixture.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"
#include "tests/support/KilledChild.hpp"
#include "tests/support/TempFolder.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace spritz {
namespace {

using test_support::TempFolder;
using testing::GiftScene;
using testing::UpgradeScene;

// Runs `play` in a child that writes to the store file and is killed in the
// middle of a reward's show; the file is then in use again for the checks.
void KilledDuring(const std::filesystem::path& store, const std::function<void()>& play) {
    // `play` has no condition of its own to report, so the answer is a plain true; the
    // expectations run after the kill.
    test_support::KilledWhile([&play] {
        play();
        return true;
    });
    // Opened anew, so the checks read what reached the file and not values held in memory.
    engine::Prefs::Use(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(store)));
}

TEST(RewardKill, AGiftKilledDuringItsRevealKeepsItsTool) {
    TempFolder folder;
    const auto store = folder.path() / "prefs.sqlite";
    KilledDuring(store, [&] {
        GiftScene game({{"key_player_level", 70}});
        // Swapped in after the scene is built: the starting values went elsewhere, and only what
        // the game writes from here on reaches the file.
        engine::Prefs::Use(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(store)));
        game.Open();
        game.Run(1.0f);
        game.gift->TakeReward(RewardVideoType::SURPRISE_BOX);
        game.Run(0.3f); // the lid is bursting
    });
    // The default of 0 makes a key that was never written fail the check, just like a wrong value.
    EXPECT_EQ(engine::Prefs::GetInt("key_tool_unlocked9", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("key_current_tool", 0), 9);
    engine::Prefs::Use(nullptr);
}

TEST(RewardKill, AGiftKilledBeforeItsCoinsLandKeepsItsMoney) {
    TempFolder folder;
    const auto store = folder.path() / "prefs.sqlite";
    KilledDuring(store, [&] {
        GiftScene game;
        engine::Prefs::Use(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(store)));
        for (int id = 0; id < GlobalConfig::MAX_TOOL; ++id) {
            game.player->UnlockTool(id); // nothing left to win but money
        }
        game.Open();
        game.Run(1.0f);
        game.gift->TakeReward(RewardVideoType::SURPRISE_BOX);
        game.Run(0.8f); // coins in the air
    });
    // The scene was given no starting money, so the file must hold exactly the gift's 100.
    EXPECT_EQ(engine::Prefs::GetInt("key_money", 0), 100);
    engine::Prefs::Use(nullptr);
}

TEST(RewardKill, AnUpgradeKilledDuringItsSecondKeepsTheLevel) {
    TempFolder folder;
    const auto store = folder.path() / "prefs.sqlite";
    KilledDuring(store, [&] {
        UpgradeScene game({{"key_spray_level", 2}});
        engine::Prefs::Use(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(store)));
        game.Open();
        game.upgrade->TakeReward(RewardVideoType::UPGRADE_SPRAY);
        game.StepSeconds(0.5f);
    });
    // The starting level 2 was never written to this file, so 3 can only come from TakeReward; a
    // lost write would read 0.
    EXPECT_EQ(engine::Prefs::GetInt("key_spray_level", 0), 3);
    engine::Prefs::Use(nullptr);
}

// Claimed, the daily reward is owed until its last coin lands: a run killed
// while they fly keeps what landed and is paid the rest at its next start.
TEST(RewardKill, ADailyRewardKilledWhileItsCoinsFlyIsPaidInFullOnce) {
    TempFolder folder;
    const auto store = folder.path() / "prefs.sqlite";
    KilledDuring(store, [&] {
        testing::ResultScene game{{{"key_player_level", 12}, {"key_money", 40}}};
        engine::Prefs::Use(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(store)));
        engine::Prefs::SetInt("key_money", 40);
        const LevelTemplate level{
            "Daily", [](engine::Scene& scene) -> engine::GameObject& { return scene.CreateObject("Daily"); }};
        game.daily->m_DailyLevelConfig = {DailyCollectionConfig{"Pets", {level, level, level}}};
        engine::Prefs::SetInt("key_current_daily_level", 4); // its last level won
        game.manager->LoadDailyLevel(0, 3);
        game.daily->m_CurrentDailyLevel = 3;
        game.ShowResult();
        game.StepSeconds(2.0f);
        ASSERT_TRUE(game.result->m_DailyCompleted->activeSelf());
        game.result->OnX3DailyComplete();
        game.StepSeconds(1.3f); // the first coins have landed, most are in the air
    });
    const int paid = engine::Prefs::GetInt("key_money", 0) - 40;
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, 300);
    EXPECT_EQ(engine::Prefs::GetInt("key_money_owed", 0), 300 - paid);
    EXPECT_EQ(engine::Prefs::GetInt("key_daily_reward_pending", 0), 0);
    engine::Scene scene;
    PlayerInfo& player = scene.CreateObject("GameManager").AddComponent<PlayerInfo>();
    player.Load();
    EXPECT_EQ(player.m_Money, 340);
    EXPECT_EQ(engine::Prefs::GetInt("key_money_owed", -1), 0);
    engine::Prefs::Use(nullptr);
}

} // namespace
} // namespace spritz
