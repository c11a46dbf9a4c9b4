#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Resolves a path written in a content file against the folder that holds it.
// Content may only name files inside that folder: an absolute path, a path
// that climbs out with "..", or a symbolic link leading outside gives nothing.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& folder,
                                                   std::string_view relative);

// True when `path` (after resolving links) lies inside `folder`.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& path);

} // namespace engine
