/*
 * Checks the coins that fly to the money icon and pay the player as they land. The first test
 * covers the shape of the path alone, and the others launch coins in a full result scene and
 * follow the balance, the stored money and the coin pool. The rule behind most of them is that the
 * whole reward is paid exactly once, whether the coins land, are cut short or cannot be launched
 * at all.
 */
#include "game/ui/MoneyCollect.hpp"

#include "engine/flow/Tweens.hpp"
#include "game/core/PoolNames.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace spritz {
namespace {

using testing::ResultScene;

TEST(MoneyCollectPath, MiddlePointByParityAndDontDown) {
    // Only the parity of `dir` counts, so 0 and 4 agree. Even values bend the path upwards and odd
    // ones down to the right, while `dontdown` turns the odd bend upwards and moves the even one
    // to the left.
    const struct {
        int dir;
        bool dontdown;
        engine::Vec2 offset;
    } cases[] = {
        {0, false, {0.0f, 200.0f}},    {4, false, {0.0f, 200.0f}},  {0, true, {-100.0f, 200.0f}},
        {1, false, {100.0f, -100.0f}}, {7, true, {100.0f, 200.0f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyCollect::MiddleOffset(c.dir, c.dontdown), c.offset) << c.dir << " " << c.dontdown;
    }
    const std::vector<engine::Vec3> path = MoneyCollect::FlightPath(
        engine::Vec3{10.0f, 20.0f, 3.0f}, engine::Vec3{300.0f, 800.0f, 9.0f}, 1, false);
    // The first and last points appear twice. With dir 1 the middle is the start plus (100, -100),
    // so (10, 20) gives (110, -80). The middle keeps the start's z of 3, while the end's z of 9
    // becomes 0.
    const std::vector<engine::Vec3> expected = {{10.0f, 20.0f, 3.0f},
                                                {10.0f, 20.0f, 3.0f},
                                                {110.0f, -80.0f, 3.0f},
                                                {300.0f, 800.0f, 0.0f},
                                                {300.0f, 800.0f, 0.0f}};
    EXPECT_EQ(path, expected);
}

// Coins flown from a holder object of the canvas.
class CoinFlight : public ::testing::Test {
  protected:
    CoinFlight() {
        holder = &game.scene().CreateObject("Holder");
        launcher = &holder->AddComponent<PopupOpenBox>(); // any behaviour to run the launch on
    }
    void Launch(int coins) {
        // The batch is passed by address and the coroutine goes on over later frames, so it is a
        // member of the fixture and not a local.
        launcher->StartCoroutine(CoLaunchCoins(&holder->transform(), coins, engine::Vec3{0.0f},
                                               engine::Vec3{300.0f, 800.0f, 0.0f}, false, &batch));
    }

    // The player starts with 10, which is why the totals below are 10 more than the coins pay.
    ResultScene game{{{"key_money", 10}}};
    engine::GameObject* holder = nullptr;
    PopupOpenBox* launcher = nullptr;
    CoinBatch batch;
};

TEST_F(CoinFlight, TwentyCoinsPayOneHundredInTwentyStoredStepsOfFive) {
    Launch(20);
    std::vector<int> balances{game.player->m_Money};
    for (int frame = 0; frame < 150; ++frame) {
        game.Step();
        ASSERT_EQ(game.StoredMoney(), game.player->m_Money) << "frame " << frame; // stored at each landing
        if (game.player->m_Money != balances.back()) {
            balances.push_back(game.player->m_Money);
        }
    }
    // The starting balance plus one entry for each of 20 landings. The balance is sampled once a
    // frame, so two coins landing in the same frame would show as a step of 10 and fail.
    ASSERT_EQ(balances.size(), 21u);
    for (std::size_t i = 1; i < balances.size(); ++i) {
        EXPECT_EQ(balances[i] - balances[i - 1], 5);
    }
    EXPECT_EQ(game.player->m_Money, 110);
    // Every coin went back to the pool.
    EXPECT_EQ(game.runtime.pool().restingCount(kMoneyCollectPool),
              game.runtime.pool().totalCount(kMoneyCollectPool));
}

TEST_F(CoinFlight, NoCoinLandsBeforeItsSecondOfFlight) {
    Launch(1);
    game.StepSeconds(0.95f);
    EXPECT_EQ(game.player->m_Money, 10);
    game.StepSeconds(0.1f);
    EXPECT_EQ(game.player->m_Money, 15);
}

TEST_F(CoinFlight, CoinsCutShortByTheirPopupStillPayAndGoBackToThePool) {
    Launch(20);
    game.StepSeconds(0.3f); // some launched, none landed
    ASSERT_EQ(game.player->m_Money, 10);
    holder->SetActive(false);
    // Coins already in flight pay as soon as the holder is switched off, and the rest are still
    // counted in the batch. With 6 launched, for example, 30 would be paid and 14 times 5 would be
    // left.
    EXPECT_EQ(game.player->m_Money - 10 + batch.unlaunched * MoneyCollect::kValue, 100);
    batch.PayUnlaunched(); // what the popup does as it goes away
    EXPECT_EQ(game.player->m_Money, 110);
    EXPECT_EQ(game.StoredMoney(), 110);
    game.Step(2);
    EXPECT_EQ(game.runtime.pool().restingCount(kMoneyCollectPool),
              game.runtime.pool().totalCount(kMoneyCollectPool));
    // Shown again, the popup holds no stale coin, and nothing pays twice.
    holder->SetActive(true);
    // Longer than a coin's one second of flight, so a coin left over from before would have landed
    // and paid by now.
    game.StepSeconds(1.5f);
    EXPECT_EQ(game.player->m_Money, 110);
}

TEST_F(CoinFlight, PulseIsSkippedWhileTheIconIsTweening) {
    engine::GameObject& icon = game.chest->m_IconMoney->gameObject();
    PulseMoneyIcon();
    ASSERT_TRUE(engine::Tweens::IsTweening(icon));
    game.Step(3);
    const engine::Vec3 growing = icon.transform().localScale();
    EXPECT_GT(growing.x, 1.0f);
    PulseMoneyIcon(); // a second landing during the pulse
    // This outlasts the 0.2 s of the first pulse, so an idle icon back at scale 1 means that the
    // second call added no pulse of its own.
    game.StepSeconds(0.25f);
    EXPECT_FALSE(engine::Tweens::IsTweening(icon)); // one pulse only: 0.2 s
    EXPECT_FLOAT_EQ(icon.transform().localScale().x, 1.0f);
}

TEST_F(CoinFlight, WithoutACoinTemplateTheMoneyIsPaidAtOnce) {
    launcher->StartCoroutine(
        CoLaunchCoins(nullptr, 4, engine::Vec3{0.0f}, engine::Vec3{0.0f}, false, &batch));
    // No frame has been stepped: 4 coins of 5 are paid within the start of the coroutine. The
    // batch must then read 0, or paying its rest would give the money twice.
    EXPECT_EQ(game.player->m_Money, 30);
    EXPECT_EQ(batch.unlaunched, 0);
}

} // namespace
} // namespace spritz
