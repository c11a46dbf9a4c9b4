// A store in a browser tab lives in a folder mounted over the page's
// IndexedDB (the page mounts it before main). Files there are in memory until
// the folder is synced, so every commit asks for a sync: the write-through
// promise then holds as far as a tab allows (the page also syncs when it is
// hidden). The browser has no shared memory between files, so the WAL index
// stays in the connection's own memory (exclusive locking: one tab, one
// connection).
#include "engine/store/StoreDevice.hpp"

#include "engine/core/Log.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>
#include <sqlite3.h>

namespace engine {
namespace {

// One sync at a time; a commit during a sync asks for one more after it.
// clang-format off (JavaScript)
EM_JS(void, SyncPageStorage, (), {
    var state = Module.spritzStoreSync || (Module.spritzStoreSync = {busy : false, again : false});
    var run = function() {
        state.busy = true;
        state.again = false;
        FS.syncfs(
            false, function(error) {
                state.busy = false;
                if (error) {
                    console.warn("store: saving to the browser's storage failed: " + error);
                }
                if (state.again) {
                    run();
                }
            });
    };
    if (state.busy) {
        state.again = true;
    } else {
        run();
    }
});
// clang-format on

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
