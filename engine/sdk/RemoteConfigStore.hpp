#pragma once

#include "engine/sdk/RemoteConfigDocument.hpp"

#include <chrono>
#include <filesystem>
#include <optional>

namespace engine {

// The activated remote values kept between runs, as the service's SDK keeps
// them: a small JSON file written whole to a temporary name and renamed over
// the old one, so a crash leaves either the old or the new file.
struct StoredRemoteConfig {
    ConfigValues values;
    std::chrono::system_clock::time_point fetchTime;
};

// Null when the file is missing; a broken file is logged and reads as null.
std::optional<StoredRemoteConfig> LoadRemoteConfig(const std::filesystem::path& file);
bool SaveRemoteConfig(const std::filesystem::path& file, const StoredRemoteConfig& stored);

} // namespace engine
