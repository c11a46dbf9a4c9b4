/*
 * Answers both ad requests with a log line; a rewarded one also records its type and raises a
 * counter, but pays nothing.
 */
#include "game/services/AdmobController.hpp"

#include "engine/core/Log.hpp"

namespace spritz {

void AdmobController::ShowInterstitial() {
    engine::Log::Info("Ads: no ad network in this build; interstitial skipped");
}

void AdmobController::ShowRewardVideo(RewardVideoType type) {
    currentRewardType = type;
    ++rewardVideosAsked;
    engine::Log::Info("Ads: no ad network in this build; rewarded video {} not available, nothing earned",
                      static_cast<int>(type));
}

} // namespace spritz
