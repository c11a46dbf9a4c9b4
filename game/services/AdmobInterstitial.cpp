/*
 * Decides whether an interstitial may be shown and runs the two screens around an ad. Both public
 * show calls go through one test, which takes its limits from the ad configuration, compares them
 * with the player's level and the time since lastTimeShow, and then refuses or raises the waiting
 * cover and shows the ad. The rewarded flow moves lastTimeShow too, so a reward also delays the
 * next interstitial. A timed coroutine takes the cover down again.
 */
#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/services/AdConfig.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/DebugLog.hpp"
#include "game/services/FirebaseManager.hpp"

#include <cmath>
#include <fmt/format.h>

// The interstitial's pacing, and the two screens of the ad flow.
namespace spritz {

namespace {

constexpr float kHideWaitingSeconds = 3.0f;
constexpr double kReduceTimeSeconds = 60.0;
constexpr int kReduceTimeAboveLevel = 15;

// Gives 0 while there is no game or player data, so a positive minimum level then refuses.
int PlayerLevel() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->m_PlayerInfo != nullptr ? game->m_PlayerInfo->m_PlayerLevel : 0;
}

} // namespace

void AdmobController::ShowInterstitial() {
    TryShowInterstitial(true, FirebaseManager::key_ads_min_time_android_config);
}

void AdmobController::ShowInterstitialMini() {
    TryShowInterstitial(false, FirebaseManager::key_ads_min_time_android_config_2);
}

void AdmobController::TryShowInterstitial(bool levelTest, const char* intervalKey) {
    if (GlobalConfig::isCheatMoney) {
        return;
    }
    const std::int64_t level = PlayerLevel();
    const std::int64_t minLevel = AdConfig(FirebaseManager::key_ads_min_level_config).LongValue();
    double minInterval = AdConfig(intervalKey).DoubleValue();
    // Low levels get the second interval: with a limit of 10, level 10 still uses it and level 11
    // keeps the caller's.
    if (levelTest && AdConfig(FirebaseManager::key_ads_min_level_config_2).LongValue() >= level) {
        minInterval = AdConfig(FirebaseManager::key_ads_min_time_android_config_2).DoubleValue();
    }
    // Infinite before the first show, since lastTimeShow starts at minus infinity; no finite
    // interval can then refuse.
    const double elapsed = Now() - lastTimeShow;
    std::string refusal;
    if (m_AdOnScreen) {
        refusal = "an ad is on screen";
    } else if (AdsRemoved()) {
        refusal = "ads are removed";
    } else if (levelTest && level < minLevel) {
        refusal = fmt::format("level {} is below {}", level, minLevel);
    } else if (elapsed < minInterval) {
        refusal = fmt::format("{:.1f} s since the last, {:.0f} s needed", elapsed, minInterval);
    } else if (!interstitial) {
        refusal = "none loaded";
    }
    if (!refusal.empty()) {
        engine::Log::Info("Ads: interstitial at level {} not shown: {}", level, refusal);
        return;
    }
    if (!interstitial->CanShow()) {
        engine::Log::Info("Ads: interstitial at level {} not ready; loading another", level);
        RequestInterstitial();
        return;
    }
    engine::Log::Info("Ads: interstitial shown at level {} ({} since the last)", level,
                      std::isinf(elapsed) ? std::string("none") : fmt::format("{:.1f} s", elapsed));
    lastTimeShow = Now();
    ShowWaiting();
    RestartHideWaiting();
    // Request ids start at 1, so 0 ties this ad to no reward request.
    ShowAd(engine::AdFormat::Interstitial, 0);
}

void AdmobController::RemoveAds() {
    engine::Prefs::SetInt(KeyString::KEY_REMOVE_ADS, 1);
}

void AdmobController::ReduceTime() {
    // Level 16 and up is credited 60 s: of a 90 s interval, 30 s remain. Level 15 and below waits
    // the full interval from now.
    lastTimeShow = PlayerLevel() > kReduceTimeAboveLevel ? Now() - kReduceTimeSeconds : Now();
}

void AdmobController::ShowWaiting() {
    m_WaitingUp = true;
    if (m_Screens.showWaiting) {
        m_Screens.showWaiting();
    }
}

void AdmobController::HideWaiting() {
    m_WaitingUp = false;
    if (m_Screens.hideWaiting) {
        m_Screens.hideWaiting();
    }
}

void AdmobController::ShowMessage() {
    if (m_Screens.showMessage) {
        m_Screens.showMessage();
    }
}

void AdmobController::RestartHideWaiting() {
    // An earlier countdown left running would take the new cover down too soon.
    StopCoroutine("coHideWaiting");
    StartCoroutine(CoHideWaiting(), "coHideWaiting");
}

engine::Co AdmobController::CoHideWaiting() {
    co_await engine::Wait::Seconds(kHideWaitingSeconds);
    HideWaiting();
    // A held ad that can no longer be shown is replaced now, ahead of the next request for one.
    if (interstitial && !interstitial->CanShow()) {
        RequestInterstitial();
    }
    DebugLog::Log("Hide Loading popup", &gameObject());
}

engine::Co AdmobController::CoHideLoading() {
    co_await engine::Wait::EndOfFrame();
    HideWaiting();
}

} // namespace spritz
