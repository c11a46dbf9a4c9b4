#pragma once

#include "engine/store/SettingsFile.hpp"

#include <filesystem>

namespace spritz {

// The deployment settings file, "settings.json": the one in the player's data
// folder wins (a tester's own ad units), else the one shipped in the content
// folder. Empty when neither exists.
std::filesystem::path DeploymentSettingsPath(const std::filesystem::path& dataFolder,
                                             const std::filesystem::path& contentFolder);

// Loads that file and applies it to GlobalConfig; returns it for the services
// that read their own settings from it.
engine::SettingsFile LoadDeploymentSettings(const std::filesystem::path& dataFolder,
                                            const std::filesystem::path& contentFolder);

} // namespace spritz
