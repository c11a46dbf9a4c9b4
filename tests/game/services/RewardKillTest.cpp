#include "game/services/OwedRewards.hpp"
#include "tests/game/services/AdsTestScene.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace spritz {
namespace {

using testing::AdsTest;
using testing::RecordingRequester;

constexpr int kChildGoneWrong = 3;

// A run killed in the frames between the end of a rewarded video and its
// payment: the next run pays the reward to the screen of its type, once.
TEST_F(AdsTest, ARewardEarnedByARunKilledBeforeItsPaymentIsPaidOnceInTheNext) {
    UseStoreFile();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Build({});
        StepSeconds(1.0);
        auto requester = std::make_shared<RecordingRequester>();
        ads->ShowRewardVideo(RewardVideoType::UPGRADE_SPRAY, requester);
        while (network->onScreen() && network->onScreen()->elapsed < network->onScreen()->length) {
            Step();
        }
        // Earned, reported to the main thread, not yet paid.
        if (!requester->paid.empty() || !ads->isRewardRequestPending()) {
            _exit(kChildGoneWrong);
        }
        raise(SIGKILL);
        _exit(kChildGoneWrong);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not get to its kill";

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1) + " after the kill");
        runtime.reset();
        UseStoreFile();
        Build({});
        auto upgrade = std::make_shared<RecordingRequester>();
        ads->SetReceiver(RewardVideoType::UPGRADE_SPRAY, upgrade);
        Step(5);
        EXPECT_EQ(upgrade->paid, run == 0 ? std::vector<RewardVideoType>{RewardVideoType::UPGRADE_SPRAY}
                                          : std::vector<RewardVideoType>{});
        EXPECT_TRUE(OwedRewards::Load().empty());
        EXPECT_EQ(ads->owedRewardCount(), 0u);
    }
}

} // namespace
} // namespace spritz
