#pragma once

#include "engine/assets/Resources.hpp"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace spritz::app {

// The game's content: the --content-dir folder, else found from the
// program's own folder: beside it in a build tree, or where the installed
// game keeps it (/usr/games -> /usr/share/games/spritz; the build sets the
// layout). Empty when there is none, after the log line naming where it
// looked: without its content the game has nothing to show.
inline std::optional<engine::Resources> DiscoverContent(std::string_view contentDir) {
    engine::Resources resources = engine::Resources::Discover(contentDir, SPRITZ_INSTALLED_CONTENT);
    std::error_code error;
    if (!std::filesystem::is_directory(resources.Root(), error)) {
        return std::nullopt;
    }
    return resources;
}

} // namespace spritz::app
