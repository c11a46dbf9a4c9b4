#include "game/services/AdmobController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/MainThreadDispatcher.hpp"
#include "engine/flow/Runtime.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/services/AdConfig.hpp"
#include "game/services/DebugLog.hpp"
#include "game/services/OwedRewards.hpp"

namespace spritz {

namespace {

constexpr float kNoNetworkRetrySeconds = 60.0f;
constexpr float kReloadSeconds = 10.0f;

const char* FormatName(engine::AdFormat format) {
    return format == engine::AdFormat::Rewarded ? "rewarded" : "interstitial";
}

const char* ReloadName(engine::AdFormat format) {
    return format == engine::AdFormat::Rewarded ? "ReloadRewardVideo" : "ReloadIntertitial";
}

} // namespace

void AdmobController::SetNetwork(std::shared_ptr<engine::AdNetwork> network) {
    m_Network = std::move(network);
}

void AdmobController::SetScreens(AdScreens screens) {
    m_Screens = std::move(screens);
}

void AdmobController::SetClock(Clock clock) {
    m_Clock = std::move(clock);
}

void AdmobController::SetRequestKeyword(std::string keyword) {
    m_Keyword = std::move(keyword);
}

void AdmobController::SetReceiver(RewardVideoType type, std::weak_ptr<RewardRequester> receiver) {
    m_Receivers[type] = std::move(receiver);
}

void AdmobController::Awake() {
    // Built once on the main thread; the network's threads only call it.
    std::shared_ptr<engine::MainThreadDispatcher> dispatcher;
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
        dispatcher = runtime->sharedDispatcher();
    }
    std::weak_ptr<engine::Component> self = weak_from_this();
    m_Post = [dispatcher = std::weak_ptr<engine::MainThreadDispatcher>(dispatcher),
              self](MainThreadWork work) {
        if (auto queue = dispatcher.lock()) {
            queue->Enqueue([self, work = std::move(work)] {
                if (auto live = self.lock(); live && !live->isDestroyed()) {
                    work(static_cast<AdmobController&>(*live));
                }
            });
        }
    };
}

void AdmobController::Start() {
    for (RewardVideoType type : OwedRewards::Load()) {
        engine::Log::Info("Ads: a {} reward earned in an earlier run is still to be paid", NameOf(type));
        m_Owed.push_back(RewardRequest{0, type, {}, true});
    }
    InitAds();
}

void AdmobController::Update() {
    PayOwedRewards();
}

void AdmobController::OnDestroy() {
    for (auto* handle : {&interstitial, &rewardBasedVideo, &m_Showing}) {
        if (*handle) {
            (*handle)->Destroy();
            handle->reset();
        }
    }
}

double AdmobController::Now() const {
    return m_Clock ? m_Clock() : static_cast<double>(engine::Time::UnscaledTimeSinceStart());
}

void AdmobController::InitAds() {
    if (!m_Network) {
        engine::Log::Info("Ads: no ad network; no ads are shown");
        return;
    }
    if (!m_Network->IsNetworkReachable()) {
        DebugLog::Log("NO INTERNET!", &gameObject());
        StopCoroutine("CoInitAdsLater");
        StartCoroutine(CoInitAdsLater(), "CoInitAdsLater");
        return;
    }
    // The adapters' report only writes log lines: safe on any thread.
    m_Network->Initialize([](const std::vector<engine::AdapterStatus>& adapters) {
        for (const engine::AdapterStatus& adapter : adapters) {
            if (adapter.ready) {
                engine::Log::Info("Adapter: {} is initialized.", adapter.name);
            } else {
                engine::Log::Info("Adapter: {} not ready. {}", adapter.name, adapter.description);
            }
        }
    });
    if (!AdsRemoved()) {
        RequestInterstitial();
    }
    RequestRewardVideo();
}

engine::Co AdmobController::CoInitAdsLater() {
    co_await engine::Wait::Seconds(kNoNetworkRetrySeconds);
    InitAds();
}

void AdmobController::RequestInterstitial() {
    m_Post([](AdmobController& ads) { ads.Request(engine::AdFormat::Interstitial); });
}

void AdmobController::RequestRewardVideo() {
    m_Post([](AdmobController& ads) { ads.Request(engine::AdFormat::Rewarded); });
}

void AdmobController::Request(engine::AdFormat format) {
    StartCoroutine(CoRequest(format),
                   format == engine::AdFormat::Rewarded ? "CoRequestRewardVideo" : "CoRequestInterstitial");
}

std::shared_ptr<engine::Ad>& AdmobController::Handle(engine::AdFormat format) {
    return format == engine::AdFormat::Rewarded ? rewardBasedVideo : interstitial;
}

engine::Co AdmobController::CoRequest(engine::AdFormat format) {
    co_await engine::Wait::EndOfFrame();
    if (!m_Network) {
        co_return;
    }
    if (auto& handle = Handle(format)) {
        handle->Destroy();
        handle.reset();
    }
    engine::Log::Info("{}", format == engine::AdFormat::Rewarded ? "Loading the rewarded ad."
                                                                 : "Loading the interstitial ad.");
    engine::AdRequest request;
    if (!m_Keyword.empty()) {
        request.keywords.push_back(m_Keyword);
    }
    const std::string& unit = format == engine::AdFormat::Rewarded ? GlobalConfig::REWARD_ADS_ID
                                                                   : GlobalConfig::INTERSTITIAL_ADS_ID;
    m_Network->Load(
        format, unit, request,
        [post = m_Post, format](std::shared_ptr<engine::Ad> ad, std::optional<engine::AdError> error) {
            if (!ad || error) {
                post([format](AdmobController& ads) { ads.RetryLoad(format); });
                return;
            }
            post([format, ad](AdmobController& ads) { ads.OnLoaded(format, ad); });
        });
}

void AdmobController::OnLoaded(engine::AdFormat format, std::shared_ptr<engine::Ad> ad) {
    // Two loads may cross (a close and a retry both asked): the later one wins.
    if (auto& handle = Handle(format)) {
        handle->Destroy();
    }
    Handle(format) = ad;
    if (format == engine::AdFormat::Rewarded) {
        m_RewardedEverLoaded = true;
    }
    RegisterEventHandlers(format, ad);
}

void AdmobController::RetryLoad(engine::AdFormat format) {
    StartCoroutine(CoRetryLoad(format), format == engine::AdFormat::Rewarded ? "CoRetryLoadRewardVideo"
                                                                             : "CoRetryLoadIntertitial");
}

engine::Co AdmobController::CoRetryLoad(engine::AdFormat format) {
    co_await engine::Wait::EndOfFrame();
    // One reload pending per format.
    StopCoroutine(ReloadName(format));
    StartCoroutine(CoReload(format), ReloadName(format));
}

engine::Co AdmobController::CoReload(engine::AdFormat format) {
    co_await engine::Wait::Seconds(kReloadSeconds);
    Request(format);
    co_await engine::Wait::NextFrame();
}

void AdmobController::RegisterEventHandlers(engine::AdFormat format, const std::shared_ptr<engine::Ad>& ad) {
    // The handlers run on the network's thread: they only queue work.
    const engine::Ad* which = ad.get();
    engine::AdEvents events;
    events.closed = [post = m_Post, format, which] {
        post([format, which](AdmobController& ads) { ads.OnAdClosed(format, which); });
    };
    events.failedToShow = [post = m_Post, format, which](const engine::AdError& error) {
        engine::Log::Info("Ads: the {} ad failed to show ({}: {})", FormatName(format), error.code,
                          error.message);
        post([format, which](AdmobController& ads) { ads.OnAdFailedToShow(format, which); });
    };
    ad->SetEvents(std::move(events));
}

bool AdmobController::EndShowing(const engine::Ad* ad) {
    if (ad == nullptr || ad != m_Showing.get()) {
        return false;
    }
    m_Showing.reset();
    m_AdOnScreen = false;
    return true;
}

void AdmobController::EndUnearnedRequest() {
    // An earned reward is already on its way and ends the request itself.
    if (m_Request && !m_Request->earned) {
        DebugLog::Log("Rewarded video gone before its end; no reward", &gameObject());
        m_Request.reset();
    }
}

void AdmobController::OnAdClosed(engine::AdFormat format, const engine::Ad* ad) {
    if (!EndShowing(ad)) {
        return;
    }
    if (format == engine::AdFormat::Interstitial) {
        lastTimeShow = Now();
        RequestInterstitial();
    } else {
        EndUnearnedRequest();
        RequestRewardVideo();
    }
    StartCoroutine(CoHideLoading(), "CoHideLoading");
}

void AdmobController::OnAdFailedToShow(engine::AdFormat format, const engine::Ad* ad) {
    if (!EndShowing(ad)) {
        return;
    }
    if (format == engine::AdFormat::Interstitial) {
        RetryLoad(format);
        return;
    }
    EndUnearnedRequest();
    RequestRewardVideo();
    StartCoroutine(CoHideLoading(), "CoHideLoading");
}

void AdmobController::ShowAd(engine::AdFormat format, int rewardRequestId) {
    std::shared_ptr<engine::Ad>& handle = Handle(format);
    if (!handle) {
        return;
    }
    m_Showing = std::move(handle);
    handle.reset();
    m_AdOnScreen = true;
    std::function<void()> onEarned;
    if (format == engine::AdFormat::Rewarded) {
        onEarned = [post = m_Post, rewardRequestId] {
            post([rewardRequestId](AdmobController& ads) { ads.OnRewardEarned(rewardRequestId); });
        };
    }
    m_Showing->Show(std::move(onEarned));
}

} // namespace spritz
