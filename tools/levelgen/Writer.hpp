#pragma once

#include "tools/levelgen/Bake.hpp"
#include "tools/levelgen/Content.hpp"

#include <filesystem>
#include <string>

namespace levelgen {

// Writes one level folder (descriptor, model, textures); returns an error
// message or an empty string.
std::string WriteLevel(const std::filesystem::path& root, const LevelPlan& plan,
                       const BakeSettings& settings);

// Writes the shared models: diamond, key, every nozzle with its icon, the
// background textures. Returns an error message or an empty string.
std::string WriteShared(const std::filesystem::path& root, const BakeSettings& settings, int toolCount);

// Writes catalog.json, which ties everything together; written last, so an
// interrupted run leaves no catalogue behind.
std::string WriteCatalog(const std::filesystem::path& root, const ContentPlan& plan, int toolCount);

} // namespace levelgen
