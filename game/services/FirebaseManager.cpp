/*
 * Builds the table of in-app defaults, hands it to the remote config layer, and runs a readiness
 * check whose success starts a fetch. Awake registers the table and installs the analytics client;
 * Start registers it again and launches the check, which continues in OnDependencyStatus on the
 * client's worker thread. Instance reads go through GetConfigValue to the client, while the static
 * DefaultConfigValue looks only at the table. The check's continuation holds a bare pointer to
 * this object, so the client has to be shut down before the object goes away.
 */
#include "game/services/FirebaseManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/services/DebugLog.hpp"

#include <limits>
#include <string>
#include <utility>

namespace spritz {
namespace {

// Bounds a remote value must keep to: a level or a number of seconds is never
// negative nor beyond any real game; a switch may hold any number (only 1 is on).
constexpr std::int64_t kMaxLevel = 100'000;
// One day, 24 * 3600 = 86400 seconds.
constexpr std::int64_t kMaxSeconds = 24 * 3600;
// The value comes first, then its lowest and highest permitted remote value: Level(3) is {3, 0,
// 100000}.
constexpr engine::ConfigDefault Level(std::int64_t value) {
    return {value, 0, kMaxLevel};
}
constexpr engine::ConfigDefault Seconds(std::int64_t value) {
    return {value, 0, kMaxSeconds};
}
// The bounds span the whole signed 32-bit range, so a negative number is within them too, unlike
// for a level or a time.
constexpr engine::ConfigDefault Switch(std::int64_t value) {
    return {value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
}

} // namespace

FirebaseManager::FirebaseManager() : FirebaseManager(nullptr, nullptr) {}

// A null client is acceptable, because the config manager's constructor puts a default one in its
// place and client() can be dereferenced from then on. A null analytics sink stays null, which is
// why it is tested before use.
FirebaseManager::FirebaseManager(std::unique_ptr<engine::RemoteConfigClient> remoteConfig,
                                 std::shared_ptr<engine::AnalyticsSink> analytics)
    : m_FirebaseRemoteConfigManager(std::make_unique<FirebaseRemoteConfigManager>(std::move(remoteConfig))),
      m_analytics(std::move(analytics)) {}

// OnDestroy shuts the client down as well, so Shutdown may run twice on the same client and has to
// tolerate that.
FirebaseManager::~FirebaseManager() {
    // The worker's continuations reach this object: stop them while it is whole.
    m_FirebaseRemoteConfigManager->client().Shutdown();
}

// Builds a fresh map on each call. A key added to the header also needs its row here, or
// DefaultConfigValue treats it as unknown.
FirebaseRemoteConfigManager::Defaults FirebaseManager::DefaultConfigs() {
    return {
        {key_ads_min_level_config, Level(3)},
        {key_ads_min_level_config_2, Level(8)},
        {key_ads_min_time_config, Seconds(60)},
        {key_ads_min_time_config_2, Seconds(50)},
        {key_ads_min_time_android_config, Seconds(60)},
        {key_ads_min_time_android_config_2, Seconds(60)},
        {key_enable_inters_instead, Switch(1)},
        {key_daily_collection_min_level, Level(8)},
        {key_min_level_completed, Level(3)},
        {key_enable_hard_level, Switch(0)},
    };
}

// Needs neither an instance nor a client. For example, ads_min_level_config_2 gives 8 marked as
// DefaultValue, while a key outside the table gives a default-constructed ConfigValue.
engine::ConfigValue FirebaseManager::DefaultConfigValue(const std::string& key) {
    const FirebaseRemoteConfigManager::Defaults defaults = DefaultConfigs();
    const auto found = defaults.find(key);
    return found == defaults.end()
               ? engine::ConfigValue()
               : engine::ConfigValue(found->second.value, engine::ValueSource::DefaultValue);
}

void FirebaseManager::Awake() {
    // A later duplicate leaves here, before it can register anything or replace the analytics
    // client of the older instance.
    if (HasOlder()) {
        engine::Log::Warning("FirebaseManager: a second instance on \"{}\" is ignored", gameObject().name());
        StepAside();
        return;
    }
    gameObject().SetSurvivesSceneChange(true);
    // Objects created after this one may read values before its first frame
    // (a level object's start): they get the table's defaults, not zeros.
    SetupDefaultConfigs();
    // Without a sink of its own the manager leaves the installed receiver as it is.
    if (m_analytics) {
        engine::Analytics::SetClient(m_analytics);
    }
}

void FirebaseManager::Start() {
    // Only the live instance goes on; a duplicate would otherwise run a second readiness check and
    // a second fetch.
    if (Instance() != this) {
        return;
    }
    SetupDefaultConfigs();
    m_FirebaseRemoteConfigManager->client().CheckDependenciesAsync(
        [this](engine::DependencyStatus status) { OnDependencyStatus(status); });
}

// The client stops first, so its continuations are dealt with before the analytics receiver is
// taken away.
void FirebaseManager::OnDestroy() {
    m_FirebaseRemoteConfigManager->client().Shutdown();
    // Another client may have been installed since Awake; clearing without this comparison would
    // remove a receiver that is not ours.
    if (m_analytics && engine::Analytics::Client() == m_analytics) {
        engine::Analytics::SetClient(nullptr);
    }
}

void FirebaseManager::SetupDefaultConfigs() {
    const FirebaseRemoteConfigManager::Defaults defaults = DefaultConfigs();
    // The table is local to this call, so the pointer must not be kept after the callee returns.
    m_FirebaseRemoteConfigManager->SetupDefaultConfigs(&defaults);
}

void FirebaseManager::FetchData(std::function<void()> callback) {
    m_FirebaseRemoteConfigManager->FetchData(std::move(callback));
}

engine::ConfigValue FirebaseManager::GetConfigValue(const std::string& key) {
    return m_FirebaseRemoteConfigManager->GetValues(key);
}

// The status is stored before anything else happens. It is atomic because this runs on the worker
// while other threads may read it.
void FirebaseManager::OnDependencyStatus(engine::DependencyStatus status) {
    dependencyStatus = status;
    if (status == engine::DependencyStatus::Available) {
        DebugLog::Log("Remote config and analytics initialised successfully");
        FetchData([] { DebugLog::Log("Remote Config Callback"); });
    } else {
        // No fetch follows on this path, so the defaults registered earlier stay in place.
        DebugLog::LogError(std::string("Could not resolve all remote config dependencies: ") +
                           std::string(engine::DependencyStatusName(status)));
    }
}

} // namespace spritz
