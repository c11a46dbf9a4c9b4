/*
 * Chooses where key-value data lives, then forwards each read and write to a single SQLite
 * connection. Open tries the file first, makes one more attempt after moving a damaged file away,
 * and falls back to a connection in memory when neither attempt succeeds. Callers use the same
 * methods whichever way it went; backing() and movedAsidePath() tell them the outcome.
 */
#include "engine/store/KeyValueStore.hpp"

#include "engine/core/Log.hpp"
#include "engine/store/KeyValueConnection.hpp"
#include "engine/store/StoreFile.hpp"

#include <system_error>

namespace engine {
namespace {

// A bare file name such as "a.db" has an empty parent path, which is_directory would reject; "."
// makes it mean the working directory.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The error_code overload keeps a failed query from throwing; it reads as false, which sends Open
// to memory.
bool IsFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

} // namespace

KeyValueStore::KeyValueStore() : m_connection(KeyValueConnection::OpenMemory()) {}

KeyValueStore::KeyValueStore(std::unique_ptr<KeyValueConnection> connection, Backing backing,
                             std::filesystem::path path, std::filesystem::path movedAside)
    : m_connection(std::move(connection)), m_backing(backing), m_path(std::move(path)),
      m_movedAside(std::move(movedAside)) {}

// Defaulted here, where KeyValueConnection is complete, because unique_ptr must be able to delete
// it. A moved-from store holds a null connection, so it may only be assigned to or destroyed.
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

KeyValueStore KeyValueStore::Open(const std::filesystem::path& path) {
    const std::filesystem::path folder = FolderOf(path);
    if (!IsFolder(folder)) {
        Log::Warning("store: the folder {} does not exist; progress is kept in memory only this run",
                     folder.string());
        return KeyValueStore(KeyValueConnection::OpenMemory(), Backing::Memory, path, {});
    }

    StoreConnectResult result = KeyValueConnection::OpenFile(path);
    std::filesystem::path movedAside;
    // Only Damaged leads to a move. A locked file, for example, reports Unwritable and stays where
    // it is.
    if (result.connection == nullptr && result.failure == StoreFailure::Damaged) {
        Log::Error("store: {} is damaged ({}); starting a fresh store", path.string(), result.reason);
        if (auto moved = MoveStoreFileAside(path)) {
            movedAside = *moved;
            // Overwrites the first result, so the checks and the logged reason below describe the
            // retry. If the move failed, the result is still Damaged.
            result = KeyValueConnection::OpenFile(path);
        }
    }
    if (result.connection != nullptr) {
        return KeyValueStore(std::move(result.connection), Backing::File, path, std::move(movedAside));
    }

    Log::Warning("store: cannot write {} ({}); progress is kept in memory only this run", path.string(),
                 result.reason);
    // A file that is only unwritable still holds the player's progress: play
    // on from it. A damaged one that could not be moved is left untouched.
    const bool readable =
        result.failure == StoreFailure::Unwritable && movedAside.empty() && IsRegularFile(path);
    // Seeding needs all three conditions. A read-only file gives Unwritable with movedAside empty,
    // so its entries are loaded; if a damaged file was moved and the retry is Unwritable,
    // movedAside is set and the memory store starts blank.
    return KeyValueStore(KeyValueConnection::OpenMemory(readable ? path : std::filesystem::path()),
                         Backing::Memory, path, std::move(movedAside));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return m_connection->GetInt(key).value_or(defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (auto value = m_connection->GetString(key)) {
        // Moves the text out of the optional; returning *value would copy it.
        return std::move(*value);
    }
    return std::string(defaultValue);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    return m_connection->SetInt(key, value);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return m_connection->SetString(key, value);
}

bool KeyValueStore::SetInts(std::span<const std::pair<std::string_view, int>> values) {
    return m_connection->SetInts(values);
}

std::optional<std::int64_t>
KeyValueStore::SetIntRecorded(std::string_view key, int value, std::string_view reason, std::int64_t amount,
                              std::span<const std::pair<std::string_view, int>> alongside) {
    return m_connection->SetIntRecorded(key, value, reason, amount, alongside);
}

std::vector<LedgerEntry> KeyValueStore::LedgerAfter(std::int64_t afterId) const {
    return m_connection->LedgerAfter(afterId);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return m_connection->HasKey(key);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    return m_connection->DeleteKey(key);
}

bool KeyValueStore::DeleteAll() {
    return m_connection->DeleteAll();
}

} // namespace engine
