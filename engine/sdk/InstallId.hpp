#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The anonymous id of one install of the game: 32 lower-case hex digits drawn
// at random the first time, kept in the data folder and nothing else. The
// studio counts players and drops resent events by it; it says nothing about
// the person or the device.
bool IsInstallId(std::string_view text);
std::string NewInstallId();
// The id kept in `file`; a missing or damaged file gets a new one (logged),
// written through a temporary file so a crash cannot leave half an id. Empty
// when the folder cannot be written: uploads then carry no id and wait.
std::string LoadOrCreateInstallId(const std::filesystem::path& file);

} // namespace engine
