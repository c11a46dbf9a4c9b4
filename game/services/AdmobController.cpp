#include "game/services/AdmobController.hpp"

#include "engine/core/Log.hpp"

namespace spritz {

namespace {
AdmobController* s_Instance = nullptr;
} // namespace

AdmobController* AdmobController::Instance() {
    return s_Instance;
}

void AdmobController::Awake() {
    s_Instance = this;
}

void AdmobController::OnDestroy() {
    if (s_Instance == this) {
        s_Instance = nullptr;
    }
}

void AdmobController::ShowInterstitial() {
    engine::Log::Info("Ads: no ad network in this build; interstitial skipped");
}

void AdmobController::ShowRewardVideo(RewardVideoType type) {
    currentRewardType = type;
    engine::Log::Info("Ads: no ad network in this build; rewarded video {} not available, nothing earned",
                      static_cast<int>(type));
}

} // namespace spritz
