/*
 * Finds the deployment settings file, loads it, passes it to GlobalConfig and returns it to the
 * caller. When no file is found, default-constructed settings take the same route.
 */
#include "game/core/Settings.hpp"

#include "engine/core/Log.hpp"
#include "game/core/GlobalConfig.hpp"

#include <system_error>

namespace spritz {
namespace {

constexpr const char* kSettingsFileName = "settings.json";

} // namespace

std::filesystem::path DeploymentSettingsPath(const std::filesystem::path& dataFolder,
                                             const std::filesystem::path& contentFolder) {
    for (const auto& folder : {dataFolder, contentFolder}) {
        // Joined to an empty folder, the path would be the bare file name, looked up in the
        // working directory.
        if (folder.empty()) {
            continue;
        }
        // With an error code the check returns false instead of throwing, so a folder that cannot
        // be read counts as having no file and the search goes on.
        std::error_code error;
        const std::filesystem::path candidate = folder / kSettingsFileName;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

engine::SettingsFile LoadDeploymentSettings(const std::filesystem::path& dataFolder,
                                            const std::filesystem::path& contentFolder) {
    const std::filesystem::path path = DeploymentSettingsPath(dataFolder, contentFolder);
    engine::SettingsFile settings;
    if (path.empty()) {
        engine::Log::Info("settings: no {} in {} or {}; ads stay unconfigured", kSettingsFileName,
                          dataFolder.string(), contentFolder.string());
    } else {
        settings = engine::SettingsFile::Load(path);
    }
    GlobalConfig::ApplySettings(settings);
    return settings;
}

} // namespace spritz
