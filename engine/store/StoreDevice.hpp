#pragma once

struct sqlite3;

namespace engine {

// What the device a store file lives on asks of a fresh connection, before
// it first reads: nothing on a desktop; in a browser, a WAL index without
// shared memory and a copy to the page's lasting storage after every commit.
// Returns an SQLite result code.
int PrepareForDevice(sqlite3* db);

} // namespace engine
