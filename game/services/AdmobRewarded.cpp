/*
 * Carries a rewarded video from the player's tap to the payment. ShowRewardVideo opens the single
 * m_Request, then shows a loaded video or lets CoTryShowReward wait for one, with an interstitial
 * or a message as the way out. OnRewardEarned marks the request and records the debt in
 * OwedRewards; two frames later Reward moves it to m_Owed, and PayOwedRewards hands it to whoever
 * can take it. Each step carries the request's id, so a late coroutine or report cannot act on a
 * newer request.
 */
#include "engine/core/Log.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/services/AdConfig.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/DebugLog.hpp"
#include "game/services/FirebaseManager.hpp"
#include "game/services/OwedRewards.hpp"

#include <cstddef>

// The rewarded flow: the request, the wait for a late video, the
// interstitial fallback, and the payment.
namespace spritz {

namespace {

constexpr float kRewardCheckSeconds = 1.0f;
constexpr int kRewardChecks = 10;

// Requests of the two excluded types still run the whole flow and send the game event, but they
// are neither recorded as owed nor paid to a requester.
bool PaysSomeone(RewardVideoType type) {
    return type != RewardVideoType::NONE && type != RewardVideoType::BONUS_LEVEL;
}

} // namespace

// With isCheatMoney set this is true even when rewardBasedVideo is null, so a true result alone
// does not prove there is an ad to show.
bool AdmobController::IsRewardVideoLoaded() const {
    return GlobalConfig::isCheatMoney || (rewardBasedVideo && rewardBasedVideo->CanShow());
}

void AdmobController::ShowRewardVideo(RewardVideoType type, std::weak_ptr<RewardRequester> requester) {
    if (m_Request || m_AdOnScreen) {
        // One request at a time, and none over an ad on screen: a second tap
        // must neither start a second wait nor take over the first reward.
        DebugLog::Log("A rewarded video is already on its way, or an ad is on screen", &gameObject());
        return;
    }
    // Cheat mode skips the ad but not the bookkeeping: the request is opened, counted and paid
    // through the same two-frame path as a watched video.
    if (GlobalConfig::isCheatMoney) {
        currentRewardType = type;
        m_Request = RewardRequest{m_NextRequestId++, type, std::move(requester), false};
        OnRewardEarned(m_Request->id);
        return;
    }
    // Returns before a request is opened, so the player gets the message at once instead of after
    // ten seconds of waiting, and the next tap is not refused.
    if (!m_RewardedEverLoaded) {
        ShowMessage();
        return;
    }
    const bool loaded = IsRewardVideoLoaded();
    currentRewardType = type;
    m_Request = RewardRequest{m_NextRequestId++, type, std::move(requester), false};
    if (loaded) {
        ShowWaiting();
        RestartHideWaiting();
        ShowAd(engine::AdFormat::Rewarded, m_Request->id);
    } else {
        StartCoroutine(CoTryShowReward(m_Request->id), "CoTryShowReward");
    }
}

// Waits before each check, so a video that is ready by the third check goes up about three seconds
// after the tap. The tenth failed check ends the loop and leads to the fallback.
engine::Co AdmobController::CoTryShowReward(int id) {
    DebugLog::Log("Try to fetch Reward", &gameObject());
    ShowWaiting();
    StopCoroutine("coHideWaiting");
    int failedChecks = 0;
    while (true) {
        co_await engine::Wait::Seconds(kRewardCheckSeconds);
        if (IsRewardVideoLoaded()) {
            DebugLog::Log("Reward found", &gameObject());
            RestartHideWaiting();
            ShowAd(engine::AdFormat::Rewarded, id);
            co_return;
        }
        DebugLog::Log("Reward still not found", &gameObject());
        if (++failedChecks >= kRewardChecks) {
            break;
        }
    }
    co_await engine::Wait::EndOfFrame();
    ShowIntesInsteadReward(id);
}

void AdmobController::ShowIntesInsteadReward(int id) {
    if (AdConfig(FirebaseManager::key_enable_inters_instead).LongValue() == 1) {
        DebugLog::Log("No Reward found. Try to show Inters instead", &gameObject());
        if (interstitial && interstitial->CanShow()) {
            DebugLog::Log("Inters found", &gameObject());
            RestartHideWaiting();
            // The reward counts as earned before the interstitial goes up. ShowAd then gets 0,
            // which matches no request because ids start at 1.
            OnRewardEarned(id);
            ShowAd(engine::AdFormat::Interstitial, 0);
            return;
        }
        DebugLog::Log(interstitial ? "No Inters found" : "Inters not Init yet", &gameObject());
    } else {
        DebugLog::Log(
            "No Reward found. To show Inters instead set isShowIntersInsteadReward = true in GlobalConfig",
            &gameObject());
    }
    // A request left open would make ShowRewardVideo refuse every later tap. The id test keeps a
    // newer request from being closed in its place.
    if (m_Request && m_Request->id == id) {
        m_Request.reset();
    }
    HideWaiting();
    ShowMessage();
}

void AdmobController::OnRewardVideoCompleted() {
    // The request is looked up when the queued work runs, not when the report arrives, so
    // m_Request is read on the main thread only.
    m_Post([](AdmobController& ads) {
        if (ads.m_Request) {
            ads.OnRewardEarned(ads.m_Request->id);
        }
    });
}

void AdmobController::OnRewardEarned(int id) {
    if (!m_Request || m_Request->id != id || m_Request->earned) {
        // A late or repeated report of a reward already paid.
        DebugLog::LogWarning("Reward report for a request that is not open; ignored", &gameObject());
        return;
    }
    // The request stays open for two more frames until Reward runs; this flag stops a second
    // report in that time from counting and paying twice.
    m_Request->earned = true;
    ++rewardVideosWatched;
    if (PaysSomeone(m_Request->type)) {
        // Recorded before the coroutine starts, so a run that ends during the two-frame wait still
        // leaves the debt in the store.
        OwedRewards::Add(m_Request->type);
    }
    StartCoroutine(CoReward(id), "CoReward");
}

engine::Co AdmobController::CoReward(int id) {
    // Restarts the interstitial interval from the moment the reward was earned.
    lastTimeShow = Now();
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    Reward(id);
}

void AdmobController::Reward(int id) {
    if (!m_Request || m_Request->id != id) {
        return;
    }
    RewardRequest request = std::move(*m_Request);
    // Closed before the payment, so a requester that asks for another video from inside TakeReward
    // is not refused.
    m_Request.reset();
    m_Rewarded = true;
    SendGameEvent(GameEvent::RewardVideo, {}, NameOf(request.type));
    if (!PaysSomeone(request.type)) {
        return;
    }
    m_Owed.push_back(std::move(request));
    PayOwedRewards();
}

void AdmobController::PayOwedRewards() {
    // One at a time, looking again after each: a payment may ask for another video.
    for (std::size_t i = 0; i < m_Owed.size();) {
        const RewardVideoType type = m_Owed[i].type;
        // The lock keeps the requester alive through TakeReward. If it is gone, the receiver
        // registered for the type steps in; if nobody can take the reward, the entry stays for a
        // later call.
        auto requester = m_Owed[i].requester.lock();
        if (!requester) {
            const auto receiver = m_Receivers.find(type);
            requester = receiver != m_Receivers.end() ? receiver->second.lock() : nullptr;
        }
        if (!requester || !requester->CanTakeReward(type)) {
            ++i;
            continue;
        }
        // Off the books before the payment stores what it pays: a run cut
        // short in between must not pay it again.
        m_Owed.erase(m_Owed.begin() + static_cast<std::ptrdiff_t>(i));
        OwedRewards::Remove(type);
        requester->TakeReward(type);
        // TakeReward may have changed m_Owed, so the old index means nothing now. With A not ready
        // and B payable, B is paid, A is tested once more, and the loop ends with A still owed.
        i = 0;
    }
}

} // namespace spritz
