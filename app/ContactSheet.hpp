#pragma once

#include <filesystem>
#include <optional>

namespace spritz::app {

// Renders every level object of the content, dirty and clean side by side,
// with the tool icons below, into one PNG for review. Returns the exit code.
int WriteContactSheet(const std::filesystem::path& levelsFolder, const std::filesystem::path& file);

// Handles `spritz --contact-sheet FILE [--content-dir DIR]`: returns the exit
// code when the command line asks for a sheet, nothing otherwise.
std::optional<int> RunContactSheetCommand(int argc, char** argv);

} // namespace spritz::app
