#pragma once

#include "engine/store/LedgerEntry.hpp"
#include "engine/store/SqliteHandle.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class KeyValueConnection;

// Why a store file could not be used.
enum class StoreFailure {
    Damaged,    // not a database, corrupt, or its table is not ours: move it aside
    Unwritable, // locked, read-only, missing folder, disk full...: leave the file alone
};

struct StoreConnectResult {
    std::unique_ptr<KeyValueConnection> connection; // null on failure
    StoreFailure failure = StoreFailure::Unwritable;
    std::string reason;
};

// One SQLite connection with the prepared statements of the key-value table.
// Statements are prepared once and reused: a set runs for every landing coin.
class KeyValueConnection {
  public:
    // Opens the file in WAL mode and checks it. See KeyValueStore for the
    // durability this gives.
    static StoreConnectResult OpenFile(const std::filesystem::path& path);
    // A store in memory; seeded with the entries of the file at seedFrom when
    // that file can be read.
    static std::unique_ptr<KeyValueConnection> OpenMemory(const std::filesystem::path& seedFrom = {});

    std::optional<int> GetInt(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    // Sets every key to its value in one transaction: all are written or none.
    bool SetInts(std::span<const std::pair<std::string_view, int>> values);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Sets key to value and appends a ledger entry for it, in one transaction
    // with the keys of `alongside` (what the change consumes or settles).
    // Returns the entry's id, or nothing when none of it was written (logged).
    std::optional<std::int64_t>
    SetIntRecorded(std::string_view key, int value, std::string_view reason, std::int64_t amount,
                   std::span<const std::pair<std::string_view, int>> alongside = {});
    // The entries after afterId, oldest first.
    std::vector<LedgerEntry> LedgerAfter(std::int64_t afterId) const;

  private:
    explicit KeyValueConnection(SqliteDb db);
    // An empty database in memory, statements not yet prepared.
    static std::unique_ptr<KeyValueConnection> OpenBlankMemory();

    // Creates the table when missing and prepares the statements; returns an
    // SQLite result code.
    int Prepare(std::string& reason);
    // Reads the value under key; the callback sees the statement on its row.
    template <typename Read>
    std::invoke_result_t<Read, sqlite3_stmt*> Lookup(std::string_view key, Read read) const;
    // Runs a statement that changes the table; parameter 1 is already bound.
    bool Commit(sqlite3_stmt* statement, std::string_view key, std::string_view action);
    // Runs a statement with its parameters bound; a failure is logged.
    bool Step(sqlite3_stmt* statement, std::string_view action);

    SqliteDb m_db;
    SqliteStatement m_get;
    SqliteStatement m_set;
    SqliteStatement m_has;
    SqliteStatement m_delete;
    SqliteStatement m_deleteAll;
    SqliteStatement m_deleteLedger;
    SqliteStatement m_begin;
    SqliteStatement m_commit;
    SqliteStatement m_rollback;
    SqliteStatement m_record;
    SqliteStatement m_prune;
    SqliteStatement m_ledgerAfter;
};

} // namespace engine
