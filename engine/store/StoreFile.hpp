#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Renames a damaged store file, and its -wal, -shm and -journal companions, to
// "<name>.damaged-<local date-time>" (plus "-2", "-3"... when taken), so a
// fresh store can take its place while the old data stays for inspection. A
// stale WAL left next to a fresh file would be replayed into it, so the
// companions always move with the file. Never deletes anything. Returns the new
// path of the file, or nothing when it could not be moved (logged).
std::optional<std::filesystem::path> MoveStoreFileAside(const std::filesystem::path& file);

} // namespace engine
