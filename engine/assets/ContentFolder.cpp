/*
 * Reports success without checking the path, so a missing file shows only when read.
 */
#include "engine/assets/ContentFolder.hpp"

namespace engine {

bool FetchContentFolder(const std::filesystem::path&) {
    return true;
}

bool FetchContentFile(const std::filesystem::path&) {
    return true;
}

// Starts no thread, so nothing outlives the call.
void FetchContentFolderAhead(const std::filesystem::path&) {}

} // namespace engine
