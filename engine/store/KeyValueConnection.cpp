#include "engine/store/KeyValueConnection.hpp"

#include "engine/core/Log.hpp"
#include "engine/store/StoreDevice.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <utility>

namespace engine {
namespace {

constexpr const char* kCreateTable =
    // The value column has no declared type on purpose: with no affinity an int
    // stays an int and the text "12" stays text, so each reads back as itself.
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// Created only once the key-value table proved ours, so a foreign file is
// moved aside exactly as it was found.
constexpr const char* kCreateLedger =
    "CREATE TABLE IF NOT EXISTS ledger (id INTEGER PRIMARY KEY, key TEXT NOT NULL, reason TEXT NOT NULL, "
    "amount INTEGER NOT NULL, balance INTEGER NOT NULL)";

// The ledger keeps the latest entries only: enough to audit a long session,
// small enough for a phone that plays for years.
constexpr std::int64_t kLedgerKept = 20000;
constexpr std::int64_t kLedgerPruneEvery = 1000;

// Keys come from anywhere; log lines show a short, printable form of them.
std::string LoggableKey(std::string_view key) {
    constexpr std::size_t kShown = 64;
    std::string shown;
    for (const char c : key.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += fmt::format("\\x{:02x}", byte);
        } else {
            shown += c;
        }
    }
    if (key.size() > kShown) {
        shown += fmt::format("... ({} bytes)", key.size());
    }
    return shown;
}

const char* TypeName(int type) {
    switch (type) {
    case SQLITE_TEXT:
        return "text";
    case SQLITE_FLOAT:
        return "a real number";
    case SQLITE_BLOB:
        return "a blob";
    default:
        return "null";
    }
}

// SQLite reads a null pointer as SQL NULL, so an empty key needs real storage.
const char* TextData(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return SQLITE_TOOBIG;
    }
    return sqlite3_bind_text(statement, index, TextData(text), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Leaves the statement reset and unbound however the scope ends, so the
// borrowed key and value buffers are never referenced afterwards.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }

  private:
    sqlite3_stmt* m_statement;
};

int Exec(sqlite3* db, const char* sql, std::string& reason) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        reason = message != nullptr ? message : sqlite3_errstr(rc);
    }
    sqlite3_free(message);
    return rc;
}

// The first column of the first row of a pragma, or an error code.
int PragmaText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const SqliteStatement statement(raw);
    if (rc != SQLITE_OK) {
        text = sqlite3_errmsg(db);
        return rc;
    }
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const auto* value = sqlite3_column_text(raw, 0);
        text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
        return SQLITE_OK;
    }
    text = sqlite3_errmsg(db);
    return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
}

// An empty file is a new database; anything else must start with SQLite's
// magic string. Checked before SQLite opens the file, which could otherwise
// truncate a WAL lying next to a file it cannot read.
bool HasDatabaseHeader(const std::filesystem::path& path) {
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return true; // missing: SQLite creates it, or reports why it cannot
    }
    std::string header(kMagic.size(), '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    const auto length = static_cast<std::size_t>(in.gcount());
    return length == 0 || std::string_view(header.data(), length) == kMagic;
}

// A URI for SQLite that reads the file as it is, ignoring locks and WAL. The
// path is percent-encoded whole, so no character of it can act as URI syntax.
std::string ImmutableFileUri(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::string uri = "file:";
    for (const char c : (error ? path : absolute).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += fmt::format("%{:02X}", byte);
        }
    }
    return uri + "?mode=ro&immutable=1";
}

// Copies every page of the database named by source into db.
bool CopyDatabase(sqlite3* db, const std::string& source, int flags, std::string& reason) {
    sqlite3* rawSource = nullptr;
    const int opened = sqlite3_open_v2(source.c_str(), &rawSource, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    const SqliteDb sourceDb(rawSource);
    if (opened != SQLITE_OK) {
        reason = rawSource != nullptr ? sqlite3_errmsg(rawSource) : sqlite3_errstr(opened);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(db, "main", rawSource, "main");
    if (backup == nullptr) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

StoreFailure Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? StoreFailure::Damaged
                                                                 : StoreFailure::Unwritable;
}

} // namespace

KeyValueConnection::KeyValueConnection(SqliteDb db) : m_db(std::move(db)) {}

StoreConnectResult KeyValueConnection::OpenFile(const std::filesystem::path& path) {
    if (!HasDatabaseHeader(path)) {
        return {nullptr, StoreFailure::Damaged, "file is not a database"};
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        return {nullptr, Classify(rc), raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
    }
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return {nullptr, StoreFailure::Unwritable, "the file is read-only"};
    }
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(raw, 1000);
    rc = PrepareForDevice(raw);
    if (rc != SQLITE_OK) {
        return {nullptr, Classify(rc), sqlite3_errmsg(raw)};
    }

    // Check before changing anything, so a damaged file is moved aside as it
    // was found.
    std::string text;
    rc = PragmaText(raw, "PRAGMA quick_check", text);
    if (rc != SQLITE_OK) {
        return {nullptr, Classify(rc), text};
    }
    if (text != "ok") {
        std::replace(text.begin(), text.end(), '\n', ' ');
        return {nullptr, StoreFailure::Damaged, "integrity check: " + text.substr(0, 200)};
    }
    std::unique_ptr<KeyValueConnection> connection(new KeyValueConnection(std::move(db)));
    rc = connection->Prepare(text);
    if (rc != SQLITE_OK) {
        // A plain SQL error here means a table named kv that is not ours.
        const bool foreignTable = (rc & 0xff) == SQLITE_ERROR;
        return {nullptr, foreignTable ? StoreFailure::Damaged : Classify(rc), text};
    }

    rc = PragmaText(raw, "PRAGMA journal_mode=WAL", text);
    if (rc != SQLITE_OK) {
        return {nullptr, Classify(rc), text};
    }
    if (text != "wal") {
        Log::Warning("store: {} keeps journal mode '{}' (WAL is not available there)", path.string(), text);
    }
    // In WAL mode, NORMAL makes a commit durable against the process being
    // killed at any instant (the commit is in the WAL, in the OS cache, when
    // the set returns) and never corrupts the file; only an OS crash or power
    // loss may roll back the last commits. FULL would add an fsync to every
    // landing coin, milliseconds on phone flash, on the main thread.
    rc = Exec(raw, "PRAGMA synchronous=NORMAL", text);
    if (rc != SQLITE_OK) {
        return {nullptr, Classify(rc), text};
    }
    return {std::move(connection), StoreFailure::Unwritable, {}};
}

std::unique_ptr<KeyValueConnection> KeyValueConnection::OpenBlankMemory() {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    return std::unique_ptr<KeyValueConnection>(new KeyValueConnection(SqliteDb(raw)));
}

std::unique_ptr<KeyValueConnection> KeyValueConnection::OpenMemory(const std::filesystem::path& seedFrom) {
    std::string reason;
    if (!seedFrom.empty()) {
        // A plain read-only open also reads a WAL beside the file, but in a
        // folder it cannot write SQLite has no WAL index; only an immutable
        // open reads the file then.
        const struct {
            std::string name;
            int flags;
        } sources[] = {
            {seedFrom.string(), SQLITE_OPEN_READONLY},
            {ImmutableFileUri(seedFrom), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
        };
        for (const auto& source : sources) {
            auto connection = OpenBlankMemory();
            if (connection->m_db != nullptr &&
                CopyDatabase(connection->m_db.get(), source.name, source.flags, reason) &&
                connection->Prepare(reason) == SQLITE_OK) {
                Log::Info("store: the values of {} are in use but changes will not be kept",
                          seedFrom.string());
                return connection;
            }
        }
        Log::Warning("store: could not read {} ({}); starting from defaults", seedFrom.string(), reason);
    }
    auto connection = OpenBlankMemory();
    if (connection->m_db == nullptr || connection->Prepare(reason) != SQLITE_OK) {
        Log::Error("store: could not set up the store in memory: {}", reason);
    }
    return connection;
}

int KeyValueConnection::Prepare(std::string& reason) {
    struct Statement {
        SqliteStatement& statement;
        const char* sql;
    };
    const std::initializer_list<Statement> keyValues = {
        {m_get, "SELECT value FROM kv WHERE key = ?1"},
        {m_set, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)"},
        {m_has, "SELECT 1 FROM kv WHERE key = ?1"},
        {m_delete, "DELETE FROM kv WHERE key = ?1"},
        {m_deleteAll, "DELETE FROM kv"},
        {m_begin, "BEGIN IMMEDIATE"},
        {m_commit, "COMMIT"},
        {m_rollback, "ROLLBACK"},
    };
    const std::initializer_list<Statement> ledger = {
        {m_deleteLedger, "DELETE FROM ledger"},
        {m_record, "INSERT INTO ledger (key, reason, amount, balance) VALUES (?1, ?2, ?3, ?4)"},
        {m_prune, "DELETE FROM ledger WHERE id <= ?1"},
        {m_ledgerAfter, "SELECT id, key, reason, amount, balance FROM ledger WHERE id > ?1 ORDER BY id"},
    };
    for (const auto& [create, statements] :
         {std::pair{kCreateTable, keyValues}, std::pair{kCreateLedger, ledger}}) {
        int rc = Exec(m_db.get(), create, reason);
        if (rc != SQLITE_OK) {
            return rc;
        }
        for (const auto& [statement, sql] : statements) {
            sqlite3_stmt* raw = nullptr;
            rc = sqlite3_prepare_v3(m_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            statement.reset(raw);
            if (rc != SQLITE_OK) {
                reason = sqlite3_errmsg(m_db.get());
                return rc;
            }
        }
    }
    return SQLITE_OK;
}

template <typename Read>
std::invoke_result_t<Read, sqlite3_stmt*> KeyValueConnection::Lookup(std::string_view key, Read read) const {
    sqlite3_stmt* statement = m_get.get();
    if (statement == nullptr) {
        return {};
    }
    const StatementUse use(statement);
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
    }
    if (rc == SQLITE_ROW) {
        return read(statement);
    }
    if (rc != SQLITE_DONE) {
        Log::Error("store: reading key '{}' failed: {}", LoggableKey(key), sqlite3_errmsg(m_db.get()));
    }
    return {};
}

std::optional<int> KeyValueConnection::GetInt(std::string_view key) const {
    return Lookup(key, [&key](sqlite3_stmt* statement) -> std::optional<int> {
        if (const int type = sqlite3_column_type(statement, 0); type != SQLITE_INTEGER) {
            Log::Warning("store: key '{}' holds {}, not an integer; reading the default", LoggableKey(key),
                         TypeName(type));
            return std::nullopt;
        }
        const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            Log::Warning("store: key '{}' holds {}, out of the int range; reading the default",
                         LoggableKey(key), value);
            return std::nullopt;
        }
        return static_cast<int>(value);
    });
}

std::optional<std::string> KeyValueConnection::GetString(std::string_view key) const {
    return Lookup(key, [](sqlite3_stmt* statement) -> std::optional<std::string> {
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
            return std::nullopt;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    });
}

bool KeyValueConnection::HasKey(std::string_view key) const {
    return Lookup(key, [](sqlite3_stmt*) { return true; });
}

bool KeyValueConnection::SetInt(std::string_view key, int value) {
    if (m_set == nullptr) {
        return false;
    }
    sqlite3_bind_int(m_set.get(), 2, value);
    return Commit(m_set.get(), key, "writing");
}

bool KeyValueConnection::SetString(std::string_view key, std::string_view value) {
    if (m_set == nullptr) {
        return false;
    }
    if (BindText(m_set.get(), 2, value) != SQLITE_OK) {
        sqlite3_clear_bindings(m_set.get());
        Log::Error("store: the value for key '{}' is too long to store", LoggableKey(key));
        return false;
    }
    return Commit(m_set.get(), key, "writing");
}

bool KeyValueConnection::SetInts(std::span<const std::pair<std::string_view, int>> values) {
    if (m_set == nullptr || !Step(m_begin.get(), "starting a change of several keys")) {
        return false;
    }
    bool written = true;
    for (const auto& [key, value] : values) {
        sqlite3_bind_int(m_set.get(), 2, value);
        if (!Commit(m_set.get(), key, "writing")) {
            written = false;
            break;
        }
    }
    if (!written || !Step(m_commit.get(), "committing a change of several keys")) {
        Step(m_rollback.get(), "rolling back a change of several keys");
        return false;
    }
    return true;
}

bool KeyValueConnection::DeleteKey(std::string_view key) {
    return Commit(m_delete.get(), key, "deleting");
}

bool KeyValueConnection::DeleteAll() {
    for (sqlite3_stmt* statement : {m_deleteAll.get(), m_deleteLedger.get()}) {
        if (!Step(statement, "deleting every key")) {
            return false;
        }
    }
    return true;
}

bool KeyValueConnection::Step(sqlite3_stmt* statement, std::string_view action) {
    if (statement == nullptr) {
        return false;
    }
    const StatementUse use(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error("store: {} failed: {}", action, sqlite3_errmsg(m_db.get()));
        return false;
    }
    return true;
}

std::optional<std::int64_t>
KeyValueConnection::SetIntRecorded(std::string_view key, int value, std::string_view reason,
                                   std::int64_t amount,
                                   std::span<const std::pair<std::string_view, int>> alongside) {
    if (m_set == nullptr || m_record == nullptr || !Step(m_begin.get(), "starting a recorded change")) {
        return std::nullopt;
    }
    std::int64_t id = 0;
    bool written = false;
    sqlite3_bind_int(m_set.get(), 2, value);
    if (Commit(m_set.get(), key, "writing")) {
        const StatementUse use(m_record.get());
        sqlite3_bind_int64(m_record.get(), 3, amount);
        sqlite3_bind_int64(m_record.get(), 4, value);
        written = BindText(m_record.get(), 1, key) == SQLITE_OK &&
                  BindText(m_record.get(), 2, reason) == SQLITE_OK &&
                  sqlite3_step(m_record.get()) == SQLITE_DONE;
        id = sqlite3_last_insert_rowid(m_db.get());
        if (!written) {
            Log::Error("store: recording the change of key '{}' failed: {}", LoggableKey(key),
                       sqlite3_errmsg(m_db.get()));
        }
    }
    for (const auto& [otherKey, otherValue] : alongside) {
        if (!written) {
            break;
        }
        sqlite3_bind_int(m_set.get(), 2, otherValue);
        written = Commit(m_set.get(), otherKey, "writing");
    }
    if (written && id % kLedgerPruneEvery == 0) {
        sqlite3_bind_int64(m_prune.get(), 1, id - kLedgerKept);
        written = Step(m_prune.get(), "trimming the ledger");
    }
    // The balance and its entry commit together or not at all.
    if (!written || !Step(m_commit.get(), "committing a recorded change")) {
        Step(m_rollback.get(), "rolling back a recorded change");
        return std::nullopt;
    }
    return id;
}

std::vector<LedgerEntry> KeyValueConnection::LedgerAfter(std::int64_t afterId) const {
    std::vector<LedgerEntry> entries;
    sqlite3_stmt* statement = m_ledgerAfter.get();
    if (statement == nullptr) {
        return entries;
    }
    const StatementUse use(statement);
    sqlite3_bind_int64(statement, 1, afterId);
    auto text = [statement](int column) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(chars != nullptr ? chars : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    };
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        entries.push_back({sqlite3_column_int64(statement, 0), text(1), text(2),
                           sqlite3_column_int64(statement, 3), sqlite3_column_int64(statement, 4)});
    }
    if (rc != SQLITE_DONE) {
        Log::Error("store: reading the ledger failed: {}", sqlite3_errmsg(m_db.get()));
    }
    return entries;
}

bool KeyValueConnection::Commit(sqlite3_stmt* statement, std::string_view key, std::string_view action) {
    if (statement == nullptr) {
        return false;
    }
    // Outside an explicit transaction each step is its own committed
    // transaction: this is the write-through.
    const StatementUse use(statement);
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
    }
    if (rc != SQLITE_DONE) {
        Log::Error("store: {} key '{}' failed: {}", action, LoggableKey(key),
                   rc == SQLITE_TOOBIG ? "the key is too long" : sqlite3_errmsg(m_db.get()));
        return false;
    }
    return true;
}

} // namespace engine
