#include "game/core/OwedMoney.hpp"
#include "tests/game/meta/KeyChestFixture.hpp"
#include "tests/support/KilledChild.hpp"
#include "tests/support/TempFolder.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace spritz {
namespace {

using test_support::KilledWhile;
using testing::ChestScene;
using testing::ResultScene;

// Killed after the taps on a money box and on the top-prize box, before
// either prize came: the keys are spent and both prizes are there, once.
TEST(KillBetweenTapAndPrize, TheNextRunHasTheToolAndPaysTheMoneyOnce) {
    test_support::TempFolder folder;
    const auto store = folder.path() / "prefs.sqlite";
    KilledWhile([&] {
        ChestScene game({{"key_key", 3}}, store);
        game.OpenChest();
        const int money = game.Box(game.MoneyBox()).m_Amount;
        game.Box(game.MoneyBox()).OnOpen();
        game.Box(game.PrizeSlot()).OnOpen();
        game.StepSeconds(0.5f); // the boxes are still bursting
        engine::Prefs::SetInt("test_money_box", money);
        return game.StoredMoney() == 0 && OwedMoney::Amount() == money;
    });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1) + " after the kill");
        ChestScene game({}, store);
        EXPECT_EQ(game.player->m_Money, engine::Prefs::GetInt("test_money_box", -1));
        EXPECT_EQ(game.StoredMoney(), engine::Prefs::GetInt("test_money_box", -1));
        EXPECT_EQ(OwedMoney::Amount(), 0);
        EXPECT_EQ(game.player->m_Key, 1);
        EXPECT_EQ(game.player->IsToolUnlocked(9), 1);
        EXPECT_EQ(game.player->m_CurrentTool, 9);
    }
}

// Killed while the celebrated group's coins were on their way: the group
// stays celebrated and its 100 are paid, once.
TEST(KillBetweenUnlockAndPayment, TheNextRunPaysTheCollectionRewardOnce) {
    test_support::TempFolder folder;
    const auto store = folder.path() / "prefs.sqlite";
    KilledWhile([&] {
        ResultScene game({{"key_player_level", 7}}, 200, store);
        game.inventory->m_ItemNeeded = {InventoryNeeded{{5, 6, 7}}};
        game.ShowResult();
        game.StepSeconds(2.5f); // the fill, the pause, the preview up
        if (!game.IsOpen(PopupName::PopupInventoryPreview) || game.player->IsGroupUnlocked(0) != 1) {
            return false;
        }
        game.StepSeconds(2.2f); // the banner, the first coins in the air
        return game.StoredMoney() > 0 && game.StoredMoney() < 100;
    });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1) + " after the kill");
        ResultScene game({}, 200, store);
        game.inventory->m_ItemNeeded = {InventoryNeeded{{5, 6, 7}}};
        EXPECT_EQ(game.StoredMoney(), 100);
        EXPECT_EQ(OwedMoney::Amount(), 0);
        EXPECT_EQ(game.player->IsGroupUnlocked(0), 1);
        EXPECT_EQ(game.player->m_CurrentCollection, 1);
        EXPECT_EQ(game.inventory->IsNewGroupCompleted(), -1);
    }
}

} // namespace
} // namespace spritz
