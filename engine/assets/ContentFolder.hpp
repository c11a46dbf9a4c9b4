#pragma once

#include <filesystem>

namespace engine {

// Makes the files of a content folder readable before they are read. On a
// desktop they are on disk already; a browser page holds only what the first
// level needs, and fetches a folder's files the first time they are asked
// for (a worker thread waits for them; the main thread should not). False
// when the folder's files could not be had: the caller's reads then fail and
// say which file is missing.
bool FetchContentFolder(const std::filesystem::path& folder);

// The same for one file: its folder's files are fetched only when this one
// is not at hand yet.
bool FetchContentFile(const std::filesystem::path& file);

// Starts fetching a folder's files on a worker thread, so that a later
// FetchContentFolder finds them there (or waits for this fetch).
void FetchContentFolderAhead(const std::filesystem::path& folder);

} // namespace engine
