/*
 * Checks where two popups lead when they are closed with their reward not taken: the gift goes on
 * to the next level, the spray upgrade back to the result. The gift popup comes with ResultScene,
 * while the upgrade popup is built in its test and needs Init before it can be shown.
 */
#include "game/meta/PopupGift.hpp"
#include "game/meta/PopupUpgradeSpray.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <gtest/gtest.h>

namespace spritz {
namespace {

using testing::ResultScene;

TEST(SurpriseGift, ClosingMovesOnToTheNextLevel) {
    ResultScene game({{"key_player_level", 70}});
    game.ui->ShowPopup(PopupName::PopupGift);
    game.gift->OnClose();
    EXPECT_EQ(game.player->m_PlayerLevel, 71);
    EXPECT_FALSE(game.IsOpen(PopupName::PopupGift));
    EXPECT_FALSE(game.IsOpen(PopupName::PopupRateUs)); // an unopened gift asks for an interstitial instead
}

TEST(SprayUpgrade, DecliningReturnsToTheResult) {
    ResultScene game({{"key_player_level", 3}});
    engine::GameObject& root = game.scene().CreateObject("PopupUpgradeSpray", &game.playScene->transform());
    root.SetActive(false);
    root.AddComponent<UIPopup>().m_PopUpName = PopupName::PopupUpgradeSpray;
    auto& upgrade = root.AddComponent<PopupUpgradeSpray>();
    // Borrows the inventory's camera, so the test can watch it go off on showing and come back on
    // closing.
    upgrade.m_MainCamera = game.inventory->m_MainCamera;
    // Run again because the popup was added after the scene was built.
    game.playScene->Init();
    game.ui->ShowPopup(PopupName::PopupUpgradeSpray);
    EXPECT_FALSE(upgrade.m_MainCamera->activeSelf());
    upgrade.OnClose();
    EXPECT_TRUE(upgrade.m_MainCamera->activeSelf());
    EXPECT_FALSE(game.IsOpen(PopupName::PopupUpgradeSpray));
    EXPECT_TRUE(game.IsOpen(PopupName::PopupResult));
    EXPECT_TRUE(game.IsOpen(PopupName::PopupIngame));
}

} // namespace
} // namespace spritz
