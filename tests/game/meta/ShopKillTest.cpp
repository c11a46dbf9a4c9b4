#include "game/core/OwedMoney.hpp"
#include "tests/game/meta/ShopFixture.hpp"
#include "tests/support/KilledChild.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace spritz {
namespace {

using test_support::KilledWhile;
using testing::ShopScene;

// Killed while the money video's coins were flying, some landed and some
// not: the next runs hold exactly what the video earned, paid once.
TEST(ShopKill, AMoneyVideoKilledDuringItsCoinsIsPaidOnceAtTheNextStart) {
    test_support::TempFolder folder;
    const auto store = folder.path() / "prefs.sqlite";
    constexpr int kMoneyBefore = 60; // the video offers 200
    KilledWhile([&] {
        ShopScene game({{"key_money", kMoneyBefore}}, store);
        game.OpenShop();
        if (game.shop->m_CurrentReward != 200) {
            return false;
        }
        game.shop->TakeReward(RewardVideoType::ADD_MONEY);
        if (OwedMoney::Amount() != 200) {
            return false; // not stored the moment it was earned
        }
        game.StepSeconds(1.4f); // the first coins home, the last still launching
        return game.StoredMoney() > kMoneyBefore && game.StoredMoney() < kMoneyBefore + 200 &&
               game.StoredMoney() - kMoneyBefore + OwedMoney::Amount() == 200;
    });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1) + " after the kill");
        ShopScene game({}, store);
        EXPECT_EQ(game.player->m_Money, kMoneyBefore + 200);
        EXPECT_EQ(game.StoredMoney(), kMoneyBefore + 200);
        EXPECT_EQ(OwedMoney::Amount(), 0);
    }
}

// Closed in the middle of the flight: every coin pays once, nothing stays owed.
TEST(ShopMoneyVideo, ClosedDuringItsCoinsEveryCoinPaysOnceAndNothingStaysOwed) {
    ShopScene game({{"key_money", 60}});
    game.OpenShop();
    game.shop->TakeReward(RewardVideoType::ADD_MONEY);
    game.StepSeconds(1.2f);
    game.ui->HidePopup(PopupName::PopupShop);
    game.StepSeconds(3.0f);
    EXPECT_EQ(game.StoredMoney(), 260);
    EXPECT_EQ(OwedMoney::Amount(), 0);
}

} // namespace
} // namespace spritz
