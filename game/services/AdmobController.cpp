#include "game/services/AdmobController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/MainThreadDispatcher.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/services/DebugLog.hpp"
#include "game/services/FirebaseManager.hpp"
#include "game/services/OwedRewards.hpp"

#include <cmath>
#include <cstddef>
#include <fmt/format.h>

namespace spritz {

namespace {

AdmobController* s_Instance = nullptr;

constexpr float kNoNetworkRetrySeconds = 60.0f;
constexpr float kReloadSeconds = 10.0f;
constexpr float kHideWaitingSeconds = 3.0f;
constexpr float kRewardCheckSeconds = 1.0f;
constexpr int kRewardChecks = 10;
constexpr double kReduceTimeSeconds = 60.0;
constexpr int kReduceTimeAboveLevel = 15;

const char* FormatName(engine::AdFormat format) {
    return format == engine::AdFormat::Rewarded ? "rewarded" : "interstitial";
}

const char* ReloadName(engine::AdFormat format) {
    return format == engine::AdFormat::Rewarded ? "ReloadRewardVideo" : "ReloadIntertitial";
}

engine::ConfigValue Config(const char* key) {
    if (FirebaseManager* remote = FirebaseManager::Instance()) {
        return remote->GetConfigValue(key);
    }
    return FirebaseManager::DefaultConfigValue(key);
}

int PlayerLevel() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->m_PlayerInfo != nullptr ? game->m_PlayerInfo->m_PlayerLevel : 0;
}

bool PaysSomeone(RewardVideoType type) {
    return type != RewardVideoType::NONE && type != RewardVideoType::BONUS_LEVEL;
}

bool AdsRemoved() {
    return engine::Prefs::GetInt(KeyString::KEY_REMOVE_ADS, 0) != 0;
}

} // namespace

AdmobController* AdmobController::Instance() {
    return s_Instance;
}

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
    s_Instance = this;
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
    if (s_Instance == this) {
        s_Instance = nullptr;
    }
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

// --- start-up and loading ---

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

// --- interstitials ---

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
    const std::int64_t minLevel = Config(FirebaseManager::key_ads_min_level_config).LongValue();
    double minInterval = Config(intervalKey).DoubleValue();
    if (levelTest && Config(FirebaseManager::key_ads_min_level_config_2).LongValue() >= level) {
        minInterval = Config(FirebaseManager::key_ads_min_time_android_config_2).DoubleValue();
    }
    const double elapsed = Now() - lastTimeShow;
    std::string refusal;
    if (AdsRemoved()) {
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
    ShowAd(engine::AdFormat::Interstitial, 0);
}

void AdmobController::RemoveAds() {
    engine::Prefs::SetInt(KeyString::KEY_REMOVE_ADS, 1);
}

void AdmobController::ReduceTime() {
    lastTimeShow = PlayerLevel() > kReduceTimeAboveLevel ? Now() - kReduceTimeSeconds : Now();
}

// --- the screens ---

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
    StopCoroutine("coHideWaiting");
    StartCoroutine(CoHideWaiting(), "coHideWaiting");
}

engine::Co AdmobController::CoHideWaiting() {
    co_await engine::Wait::Seconds(kHideWaitingSeconds);
    HideWaiting();
    if (interstitial && !interstitial->CanShow()) {
        RequestInterstitial();
    }
    DebugLog::Log("Hide Loading popup", &gameObject());
}

engine::Co AdmobController::CoHideLoading() {
    co_await engine::Wait::EndOfFrame();
    HideWaiting();
}

// --- rewarded videos ---

bool AdmobController::IsRewardVideoLoaded() const {
    return GlobalConfig::isCheatMoney || (rewardBasedVideo && rewardBasedVideo->CanShow());
}

void AdmobController::ShowRewardVideo(RewardVideoType type, std::weak_ptr<RewardRequester> requester) {
    if (m_Request) {
        // One request at a time: a second tap must neither start a second
        // wait nor take over the first request's reward.
        DebugLog::Log("A rewarded video is already on its way", &gameObject());
        return;
    }
    if (GlobalConfig::isCheatMoney) {
        currentRewardType = type;
        m_Request = RewardRequest{m_NextRequestId++, type, std::move(requester), false};
        OnRewardEarned(m_Request->id);
        return;
    }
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
    if (Config(FirebaseManager::key_enable_inters_instead).LongValue() == 1) {
        DebugLog::Log("No Reward found. Try to show Inters instead", &gameObject());
        if (interstitial && interstitial->CanShow()) {
            DebugLog::Log("Inters found", &gameObject());
            RestartHideWaiting();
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
    if (m_Request && m_Request->id == id) {
        m_Request.reset();
    }
    HideWaiting();
    ShowMessage();
}

void AdmobController::OnRewardVideoCompleted() {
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
    m_Request->earned = true;
    if (PaysSomeone(m_Request->type)) {
        OwedRewards::Add(m_Request->type);
    }
    StartCoroutine(CoReward(id), "CoReward");
}

engine::Co AdmobController::CoReward(int id) {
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
    m_Request.reset();
    m_Rewarded = true;
    engine::Analytics::LogEvent("reward_video", "reward_type", NameOf(request.type));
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
        i = 0;
    }
}

} // namespace spritz
