#pragma once

#include <filesystem>

namespace spritz::app {

// Renders every level object of the content, dirty and clean side by side
// and numbered in play order (normal, then daily, then holiday levels), then
// the 3D display of every group and collection, then the tool icons, into one
// PNG for review. Returns the exit code.
int WriteContactSheet(const std::filesystem::path& levelsFolder, const std::filesystem::path& file);

} // namespace spritz::app
