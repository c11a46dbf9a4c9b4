#include "engine/ads/TestAdScreen.hpp"
#include "engine/store/SettingsFile.hpp"
#include "game/services/AdmobController.hpp"
#include "game/ui/PlayScene.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

#include <memory>
#include <vector>

namespace spritz {
namespace {

struct Requester : RewardRequester {
    std::vector<RewardVideoType> paid;
    bool CanTakeReward(RewardVideoType) const override { return true; }
    void TakeReward(RewardVideoType type) override { paid.push_back(type); }
};

// The whole play scene over the test network, as the program builds it from
// its settings: a video of 2 s that may be closed after 1 s, loaded in 3 s.
class AdsInPlayScene : public PlaySceneTest {
  protected:
    AdsInPlayScene() {
        context.settings = engine::SettingsFile::Parse(R"({"test_ads_rewarded_load_delay": "3",
            "test_ads_rewarded_length": "2", "test_ads_rewarded_close_after": "1"})",
                                                       "test");
        Build();
        Seconds(4.0f); // the first video is in
    }

    static AdmobController& Ads() { return *AdmobController::Instance(); }
    bool AdUp() const {
        const auto* screen = runtime->scene().FindObjectOfType<engine::TestAdScreen>();
        return screen != nullptr && screen->isShowing();
    }
    static bool WaitingUp() { return PlayScene::Instance()->IsOpen(PopupName::PopupWaiting); }
};

TEST_F(AdsInPlayScene, TheBackKeyLeavesTheCoverAndTheAdUntilTheAdMayBeClosed) {
    auto first = std::make_shared<Requester>();
    Ads().ShowRewardVideo(RewardVideoType::ADD_MONEY, first);
    Frames(1);
    ASSERT_TRUE(AdUp());
    BackKey(); // the close button is not up yet
    EXPECT_TRUE(AdUp());
    Seconds(2.5f);
    BackKey(); // watched to the end: back closes it, as on a phone
    Seconds(0.2f);
    EXPECT_FALSE(AdUp());
    EXPECT_EQ(first->paid, std::vector<RewardVideoType>{RewardVideoType::ADD_MONEY});

    // The next video is 3 s away: the cover waits for it and the back key
    // cannot take it down.
    auto second = std::make_shared<Requester>();
    Ads().ShowRewardVideo(RewardVideoType::UPGRADE_SPRAY, second);
    Seconds(0.5f);
    ASSERT_TRUE(WaitingUp());
    BackKey();
    Seconds(0.5f);
    EXPECT_TRUE(WaitingUp());
    Seconds(3.0f);
    ASSERT_TRUE(AdUp());
    Seconds(2.5f);
    BackKey();
    Seconds(0.5f);
    EXPECT_FALSE(AdUp());
    EXPECT_FALSE(WaitingUp());
    EXPECT_EQ(second->paid, std::vector<RewardVideoType>{RewardVideoType::UPGRADE_SPRAY});
    EXPECT_TRUE(PlayScene::Instance()->IsOpen(PopupName::PopupIngame))
        << "the back key never reached the HUD";
    EXPECT_FALSE(PlayScene::Instance()->IsOpen(PopupName::PopupPause));
}

} // namespace
} // namespace spritz
