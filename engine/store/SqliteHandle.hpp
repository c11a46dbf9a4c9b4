/*
 * Gives SQLite connections and statements owning pointers; destroy statements before their
 * connection, since sqlite3_close refuses while one is unfinalized.
 */
#pragma once

#include <memory>
#include <sqlite3.h>

namespace engine {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

} // namespace engine
