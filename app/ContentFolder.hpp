#pragma once

#include "engine/assets/Resources.hpp"

#include <string_view>

namespace spritz::app {

// The game's content: the --content-dir folder, else found from the
// program's own folder: beside it in a build tree, or where the installed
// game keeps it (/usr/games -> /usr/share/games/spritz; the build sets the
// layout).
inline engine::Resources DiscoverContent(std::string_view contentDir) {
    return engine::Resources::Discover(contentDir, SPRITZ_INSTALLED_CONTENT);
}

} // namespace spritz::app
