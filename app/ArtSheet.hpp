#pragma once

#include "engine/assets/Resources.hpp"

#include <filesystem>
#include <optional>

namespace spritz::app {

// Lays every sprite of the content out on one PNG, each with its name, and
// below them one sample line per language in that language's font, so the
// art can be reviewed at a glance. Returns false, with a log line, when the
// sheet cannot be made.
bool WriteArtSheet(const engine::Resources& resources, const std::filesystem::path& file);

// Handles `spritz --art-sheet FILE [--content-dir DIR]`: returns the exit
// code when the command line asks for a sheet, nothing otherwise.
std::optional<int> RunArtSheetCommand(int argc, char** argv);

} // namespace spritz::app
