#pragma once

#include "engine/flow/Behaviour.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/sdk/ConfigValue.hpp"
#include "engine/sdk/RemoteConfigClient.hpp"
#include "game/core/Singleton.hpp"
#include "game/services/FirebaseRemoteConfigManager.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace spritz {

// Analytics and remote configuration for the whole run: registers the ten
// in-app defaults, checks the service is ready, fetches once, answers reads.
// While alive it also installs its analytics client (if it was given one) as
// the receiver of engine::Analytics events.
class FirebaseManager : public engine::Behaviour, public Singleton<FirebaseManager> {
  public:
    static constexpr const char* key_ads_min_level_config = "ads_min_level_config";
    static constexpr const char* key_ads_min_level_config_2 = "ads_min_level_config_2";
    static constexpr const char* key_ads_min_time_config = "ads_min_time_config";
    static constexpr const char* key_ads_min_time_config_2 = "ads_min_time_config_2";
    static constexpr const char* key_ads_min_time_android_config = "ads_min_time_android_config";
    static constexpr const char* key_ads_min_time_android_config_2 = "ads_min_time_android_config_2";
    static constexpr const char* key_enable_inters_instead = "enable_inters_instead";
    static constexpr const char* key_daily_collection_min_level = "daily_collection_min_level";
    static constexpr const char* key_min_level_completed = "min_level_completed";
    static constexpr const char* key_enable_hard_level = "enable_hard_level";

    // No client: defaults only (a test's tiny scene).
    FirebaseManager();
    FirebaseManager(std::unique_ptr<engine::RemoteConfigClient> remoteConfig,
                    std::shared_ptr<engine::AnalyticsSink> analytics);
    ~FirebaseManager() override;

    // The live instance, or null when the scene has none.
    // The in-app default of a key (0 for an unknown key): what a caller uses
    // when there is no instance.
    static engine::ConfigValue DefaultConfigValue(const std::string& key);
    // The ten defaults with the ranges a remote value must keep to.
    static FirebaseRemoteConfigManager::Defaults DefaultConfigs();

    void SetupDefaultConfigs();
    void FetchData(std::function<void()> callback);
    engine::ConfigValue GetConfigValue(const std::string& key);
    // Continuation of the readiness check (worker thread).
    void OnDependencyStatus(engine::DependencyStatus status);

    std::atomic<engine::DependencyStatus> dependencyStatus{engine::DependencyStatus::UnavailableOther};
    std::unique_ptr<FirebaseRemoteConfigManager> m_FirebaseRemoteConfigManager;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<engine::AnalyticsSink> m_analytics;
};

} // namespace spritz
