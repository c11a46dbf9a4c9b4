// A store in a browser tab lives in a folder mounted over the page's
// IndexedDB (the page mounts it before main). Files there are in memory until
// the folder is synced, so every commit asks for a sync: the write-through
// promise then holds as far as a tab allows (the page also syncs when it is
// hidden). The browser has no shared memory between files, so the WAL index
// stays in the connection's own memory (exclusive locking: one tab, one
// connection; the page lets one tab at a time hold the record).
#include "engine/store/StoreDevice.hpp"

#include "engine/core/Log.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>
#include <sqlite3.h>

namespace engine {
namespace {

// The page saves (web/page.js): one sync at a time, and only while this tab
// holds the player's record, so that a tab that handed it over never writes
// its older copy over the newer one.
EM_JS(void, SyncPageStorage, (), {
    if (Module.spritzSave) {
        Module.spritzSave();
    }
});

// The size at which the WAL is copied back into the database (SQLite's own default).
constexpr int kCheckpointPages = 1000;

int AfterCommit(void*, sqlite3* db, const char* name, int pages) {
    if (pages >= kCheckpointPages) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    // The page's file system belongs to the main thread.
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, SyncPageStorage);
    return SQLITE_OK;
}

} // namespace

int PrepareForDevice(sqlite3* db) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        Log::Error("store: exclusive locking refused: {}", error != nullptr ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        return rc;
    }
    // Replaces SQLite's automatic checkpoint, which AfterCommit does in its place.
    sqlite3_wal_hook(db, &AfterCommit, nullptr);
    return SQLITE_OK;
}

} // namespace engine
