#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The folder for the player's data (the store, logs, analytics lines).
// overrideFolder (the app's --data-dir) wins and is created when missing;
// otherwise SDL's per-user folder for organisation/application, which SDL
// creates. Empty, with a log line, when neither can be had: the caller then
// keeps its data in memory.
std::filesystem::path UserDataFolder(const std::filesystem::path& overrideFolder, const char* organisation,
                                     const char* application);

// The name of the store file inside the data folder.
inline constexpr std::string_view kStoreFileName = "prefs.sqlite";

} // namespace engine
