#pragma once

#include "engine/store/LedgerEntry.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class KeyValueConnection;

// A persistent map from text keys to int or text values, on SQLite.
//
// Every set is its own committed transaction (write-through): when SetInt
// returns, the value survives the process being killed at any later instant.
// Opening never fails: a damaged file is moved aside and a fresh store is
// created; a folder that cannot be written gives a store in memory. Errors are
// logged, never thrown. Main thread only.
class KeyValueStore {
  public:
    enum class Backing {
        File,   // the file at path()
        Memory, // nothing outlives the process
    };

    // A store that lives in memory only.
    KeyValueStore();
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    ~KeyValueStore();

    // Opens or creates the store file at path, recovering as described above.
    static KeyValueStore Open(const std::filesystem::path& path);

    Backing backing() const { return m_backing; }
    // The file asked for in Open (empty for a store made in memory).
    const std::filesystem::path& path() const { return m_path; }
    // Where a damaged file found by Open was moved to (empty when none was).
    const std::filesystem::path& movedAsidePath() const { return m_movedAside; }

    // A key holding a value of the other type reads as the default.
    int GetInt(std::string_view key, int defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // True once the value is committed; a failure is logged and returns false.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    // Sets every key to its value in one transaction: a run that ends in the
    // middle leaves all of them as they were. True once committed.
    bool SetInts(std::span<const std::pair<std::string_view, int>> values);
    // A balance's change: sets key to value and appends a ledger entry (key,
    // reason, amount, value) in one transaction, with the keys of `alongside`
    // (what the change consumes or settles). Returns the entry's id, or
    // nothing when none of it was written (logged).
    std::optional<std::int64_t>
    SetIntRecorded(std::string_view key, int value, std::string_view reason, std::int64_t amount,
                   std::span<const std::pair<std::string_view, int>> alongside = {});
    // The ledger entries after afterId, oldest first (the latest 20000 are kept).
    std::vector<LedgerEntry> LedgerAfter(std::int64_t afterId) const;
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    // Forgets every key (tests and developer tools).
    bool DeleteAll();

  private:
    KeyValueStore(std::unique_ptr<KeyValueConnection> connection, Backing backing, std::filesystem::path path,
                  std::filesystem::path movedAside);

    std::unique_ptr<KeyValueConnection> m_connection;
    Backing m_backing = Backing::Memory;
    std::filesystem::path m_path;
    std::filesystem::path m_movedAside;
};

} // namespace engine
