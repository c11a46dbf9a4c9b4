#pragma once

#include "engine/assets/Resources.hpp"

#include <filesystem>

namespace spritz::app {

// Lays every sprite of the content out on one PNG, each with its name, and
// below them one sample line per language in that language's font, so the
// art can be reviewed at a glance. Returns false, with a log line, when the
// sheet cannot be made.
bool WriteArtSheet(const engine::Resources& resources, const std::filesystem::path& file);

} // namespace spritz::app
