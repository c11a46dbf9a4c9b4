/*
 * Chooses the folder for player data. An override that cannot be used gives an empty path and does
 * not fall back to SDL's folder.
 */
#include "engine/store/DataFolder.hpp"

#include "engine/core/Log.hpp"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <memory>
#include <system_error>

namespace engine {

std::filesystem::path UserDataFolder(const std::filesystem::path& overrideFolder, const char* organisation,
                                     const char* application) {
    if (!overrideFolder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(overrideFolder, error);
        // Creating a folder that already exists is no error, so the second test confirms what is
        // there.
        if (error || !std::filesystem::is_directory(overrideFolder, error)) {
            Log::Warning("store: cannot use the data folder {}: {}", overrideFolder.string(),
                         error ? error.message() : "not a folder");
            return {};
        }
        return overrideFolder;
    }
    // SDL allocates this string, so SDL_free must release it; the returned path holds its own
    // copy.
    const std::unique_ptr<char, decltype(&SDL_free)> prefPath(SDL_GetPrefPath(organisation, application),
                                                              &SDL_free);
    if (prefPath == nullptr) {
        Log::Warning("store: no user data folder: {}", SDL_GetError());
        return {};
    }
    return std::filesystem::path(prefPath.get());
}

} // namespace engine
