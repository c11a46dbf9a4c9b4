#pragma once

#include "engine/ads/AdNetwork.hpp"
#include "engine/flow/Behaviour.hpp"
#include "game/core/Singleton.hpp"
#include "game/services/AdScreens.hpp"
#include "game/services/RewardRequester.hpp"
#include "game/services/RewardVideoType.hpp"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class MainThreadDispatcher;
}

namespace spritz {

// The game's one ad controller: keeps an interstitial (unless ads are
// removed) and a rewarded video loaded, retrying failed loads every 10 s;
// shows interstitials as the pacing rule allows (player level, minimum
// interval, the removed-ads flag); runs the rewarded flow for a requester
// (waiting cover, up to ten one-second checks for a late video, the
// interstitial fallback, the message) and pays the requester when the video
// was watched.
//
// Everything the network reports, from whatever thread, reaches the
// controller through the main-thread dispatcher; its state is main-thread
// only.
class AdmobController : public engine::Behaviour, public Singleton<AdmobController> {
  public:
    // Seconds on a clock that only goes forward (the wall clock set back
    // must not hold the next interstitial back for hours).
    using Clock = std::function<double()>;

    // Wiring, before the first frame.
    void SetNetwork(std::shared_ptr<engine::AdNetwork> network);
    void SetScreens(AdScreens screens);
    void SetClock(Clock clock);
    // The keyword every ad request carries.
    void SetRequestKeyword(std::string keyword);
    // Where a reward of this type goes when the screen that asked is gone:
    // a reward earned in an earlier run that ended before its payment.
    void SetReceiver(RewardVideoType type, std::weak_ptr<RewardRequester> receiver);
    // Rewarded videos watched to their end since start, for the balancing report.
    int rewardVideosWatched = 0;

    void ShowInterstitial();
    // ShowInterstitial without the level test and with the second interval.
    void ShowInterstitialMini();
    // Starts the rewarded flow; the requester is paid once if the video is
    // watched. While one request is on its way a second one is refused.
    void ShowRewardVideo(RewardVideoType type, std::weak_ptr<RewardRequester> requester);
    bool IsRewardVideoLoaded() const;
    void RemoveAds();
    void ReduceTime();
    // Safe from any thread: they only queue work for the main thread.
    void RequestInterstitial();
    void RequestRewardVideo();
    void OnRewardVideoCompleted();

    // The back key leaves the screen alone: the waiting cover is up for an
    // ad on its way, or an ad is on screen.
    bool HoldsScreen() const { return m_WaitingUp || m_AdOnScreen; }
    // Rewards earned while their screen was not up, still to be paid.
    std::size_t owedRewardCount() const { return m_Owed.size(); }
    bool isRewardRequestPending() const { return m_Request.has_value(); }

    std::shared_ptr<engine::Ad> interstitial;
    std::shared_ptr<engine::Ad> rewardBasedVideo;
    RewardVideoType currentRewardType = RewardVideoType::NONE;
    // Reference time of the pacing rule; far in the past, so the first
    // interstitial is not held back.
    double lastTimeShow = -std::numeric_limits<double>::infinity();
    bool m_Rewarded = false;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct RewardRequest {
        int id = 0;
        RewardVideoType type = RewardVideoType::NONE;
        std::weak_ptr<RewardRequester> requester;
        bool earned = false;
    };
    using MainThreadWork = std::function<void(AdmobController&)>;
    // Queues work for this controller on the main thread; safe from any
    // thread, and the work is dropped if the controller is gone by then.
    using Post = std::function<void(MainThreadWork)>;

    double Now() const;
    void InitAds();
    engine::Co CoInitAdsLater();
    void Request(engine::AdFormat format);
    engine::Co CoRequest(engine::AdFormat format);
    void OnLoaded(engine::AdFormat format, std::shared_ptr<engine::Ad> ad);
    void RetryLoad(engine::AdFormat format);
    engine::Co CoRetryLoad(engine::AdFormat format);
    engine::Co CoReload(engine::AdFormat format);
    void RegisterEventHandlers(engine::AdFormat format, const std::shared_ptr<engine::Ad>& ad);
    // The ad on screen went (closed or failed); false for any other ad.
    bool EndShowing(const engine::Ad* ad);
    void EndUnearnedRequest();
    void OnAdClosed(engine::AdFormat format, const engine::Ad* ad);
    void OnAdFailedToShow(engine::AdFormat format, const engine::Ad* ad);
    void ShowAd(engine::AdFormat format, int rewardRequestId);

    void TryShowInterstitial(bool levelTest, const char* intervalKey);
    void ShowWaiting();
    void HideWaiting();
    void ShowMessage();
    void RestartHideWaiting();
    engine::Co CoHideWaiting();
    engine::Co CoHideLoading();
    engine::Co CoTryShowReward(int id);
    void ShowIntesInsteadReward(int id);
    void OnRewardEarned(int id);
    engine::Co CoReward(int id);
    void Reward(int id);
    void PayOwedRewards();

    std::shared_ptr<engine::Ad>& Handle(engine::AdFormat format);

    std::shared_ptr<engine::AdNetwork> m_Network;
    AdScreens m_Screens;
    Clock m_Clock;
    std::string m_Keyword;
    Post m_Post;
    // The ad on screen: moved out of its field when shown, so that a new
    // load never destroys an ad the player is watching.
    std::shared_ptr<engine::Ad> m_Showing;
    bool m_AdOnScreen = false;
    bool m_WaitingUp = false;
    bool m_RewardedEverLoaded = false;
    std::optional<RewardRequest> m_Request;
    std::vector<RewardRequest> m_Owed; // in the store too (OwedRewards)
    std::map<RewardVideoType, std::weak_ptr<RewardRequester>> m_Receivers;
    int m_NextRequestId = 1;
};

} // namespace spritz
