/*
 * Keeps content paths within their folder in two stages: ResolveInside refuses a path by its
 * spelling, then IsInside compares the real locations.
 */
#include "engine/assets/ContentPath.hpp"

#include <system_error>

namespace engine {
namespace fs = std::filesystem;

bool IsInside(const fs::path& folder, const fs::path& path) {
    std::error_code error;
    // weakly_canonical accepts a path whose last parts do not exist, so a missing file is no error
    // here.
    const fs::path root = fs::weakly_canonical(folder, error);
    if (error) {
        return false;
    }
    const fs::path target = fs::weakly_canonical(path, error);
    if (error) {
        return false;
    }
    auto rootPart = root.begin();
    auto targetPart = target.begin();
    for (; rootPart != root.end(); ++rootPart, ++targetPart) {
        if (rootPart->empty()) {
            continue; // the trailing "" of a folder written with a final slash
        }
        // Whole parts are compared, not text, so "/data/pack2" is not inside "/data/pack".
        if (targetPart == target.end() || *rootPart != *targetPart) {
            return false;
        }
    }
    return true;
}

std::optional<fs::path> ResolveInside(const fs::path& folder, std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const fs::path written(relative);
    // On Windows "C:file" and "\file" are not absolute, yet each would replace part of the folder
    // when joined.
    if (written.is_absolute() || written.has_root_name() || written.has_root_directory()) {
        return std::nullopt;
    }
    for (const fs::path& part : written) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    fs::path resolved = folder / written;
    if (!IsInside(folder, resolved)) {
        return std::nullopt;
    }
    return resolved;
}

} // namespace engine
