/*
 * Creates the scene objects for remote configuration and analytics and gives them their URLs, file
 * paths and install id from the scene context. FirebaseManager receives both of its clients
 * through its constructor, so they have to be set up first. With an empty data folder the paths
 * and the id stay empty, and no id is loaded or created.
 */
#include "game/scene/RemoteServicesBuilder.hpp"

#include "engine/core/Log.hpp"
#include "engine/sdk/AnalyticsClient.hpp"
#include "engine/sdk/InstallId.hpp"
#include "engine/sdk/RemoteConfigClient.hpp"
#include "game/services/FirebaseManager.hpp"
#include "game/services/FlurryStart.hpp"

#include <memory>
#include <string>

namespace spritz {
namespace {

constexpr const char* kRemoteConfigUrlSetting = "remote_config_url";
constexpr const char* kAnalyticsUrlSetting = "analytics_upload_url";
constexpr const char* kFlurryKeySetting = "flurry_api_key";
// Names inside the data folder; after a change, data stored under the old name is no longer found.
constexpr const char* kRemoteConfigFile = "remote_config.json";
constexpr const char* kAnalyticsFile = "analytics.jsonl";
constexpr const char* kInstallIdFile = "install_id";

// A URL setting that is not http(s) is ignored: the services reach nothing
// but the web.
std::string WebUrlSetting(const engine::SettingsFile& settings, const char* key) {
    std::string url = settings.GetString(key);
    // An empty value passes without a warning, so a service may be left unconfigured.
    if (!url.empty() && !url.starts_with("http://") && !url.starts_with("https://")) {
        engine::Log::Warning("settings: \"{}\" is not an http or https URL; ignored", key);
        url.clear();
    }
    return url;
}

std::filesystem::path InDataFolder(const SceneContext& ctx, const char* name) {
    // Joining an empty folder with a name would give the bare name, a file in the working
    // directory, so an empty path is returned instead.
    return ctx.dataDir.empty() ? std::filesystem::path{} : ctx.dataDir / name;
}

} // namespace

RemoteServices BuildRemoteServices(engine::Scene& scene, const SceneContext& ctx) {
    // Obtained once and given to both clients, so they report the same install.
    const std::string installId =
        ctx.dataDir.empty() ? std::string{} : engine::LoadOrCreateInstallId(ctx.dataDir / kInstallIdFile);
    engine::RemoteConfigOptions remoteConfig;
    remoteConfig.installId = installId;
    remoteConfig.url = WebUrlSetting(ctx.settings, kRemoteConfigUrlSetting);
    remoteConfig.storeFile = InDataFolder(ctx, kRemoteConfigFile);

    engine::AnalyticsClientOptions analytics;
    analytics.file = InDataFolder(ctx, kAnalyticsFile);
    analytics.uploadUrl = WebUrlSetting(ctx.settings, kAnalyticsUrlSetting);
    analytics.installId = installId;

    RemoteServices services;
    services.firebase =
        &scene.CreateObject("FirebaseManager")
             .AddComponent<FirebaseManager>(std::make_unique<engine::RemoteConfigClient>(remoteConfig),
                                            std::make_shared<engine::AnalyticsClient>(analytics));
    services.flurry = &scene.CreateObject("FlurryStart").AddComponent<FlurryStart>();
    // Set once AddComponent has returned, so the component's constructor cannot use the key.
    services.flurry->FLURRY_API_KEY = ctx.settings.GetString(kFlurryKeySetting);
    return services;
}

} // namespace spritz
