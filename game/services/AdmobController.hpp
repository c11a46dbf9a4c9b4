#pragma once

#include "engine/core/Component.hpp"
#include "game/core/Singleton.hpp"

#include <cstdint>

namespace spritz {

// What a rewarded video is watched for.
enum class RewardVideoType : std::int32_t {
    NONE = 0,
    ADD_KEY = 1,
    BONUS_LEVEL = 2,
    TRIPLE_DAILY = 3,
    SURPRISE_BOX = 4,
    UPGRADE_SPRAY = 5,
    ADD_MONEY = 6
};

// The ad controller. No ad network is wired in yet: an interstitial is only
// logged, and a rewarded video earns nothing (its requester is never called
// back, as with a video that is not available).
class AdmobController : public engine::Component, public Singleton<AdmobController> {
  public:
    RewardVideoType currentRewardType = RewardVideoType::NONE;
    int rewardVideosAsked = 0; // since start, for the balancing report

    void ShowInterstitial();
    void ShowRewardVideo(RewardVideoType type);
    bool IsRewardVideoLoaded() const { return false; }
};

} // namespace spritz
