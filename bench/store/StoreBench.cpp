// Cost of one committed write (SetInt, as for each landing coin) against the
// cost of one read (GetInt) in the same run. The store file lives in the
// system temp folder, or in $SPRITZ_BENCH_DIR to measure another disk.
#include "engine/store/KeyValueStore.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

class BenchFile {
  public:
    BenchFile() {
        const char* dir = std::getenv("SPRITZ_BENCH_DIR");
        m_folder =
            std::filesystem::path(dir != nullptr ? dir : std::filesystem::temp_directory_path().string()) /
            ("spritz-bench-store-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;
    ~BenchFile() { std::filesystem::remove_all(m_folder); }

    std::filesystem::path path() const { return m_folder / "prefs.sqlite"; }

  private:
    std::filesystem::path m_folder;
};

void BM_GetInt_Baseline(benchmark::State& state) {
    const BenchFile file;
    engine::KeyValueStore store = engine::KeyValueStore::Open(file.path());
    store.SetInt("key_money", 100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("key_money", 0));
    }
}
BENCHMARK(BM_GetInt_Baseline);

void BM_SetInt(benchmark::State& state) {
    const BenchFile file;
    engine::KeyValueStore store = engine::KeyValueStore::Open(file.path());
    int money = 0;
    for (auto _ : state) {
        money += 5;
        benchmark::DoNotOptimize(store.SetInt("key_money", money));
    }
}
BENCHMARK(BM_SetInt);

// The same write with many other keys present, as in a player record
// (27 tool flags, 12 group flags and the rest).
void BM_SetIntAmongRecordKeys(benchmark::State& state) {
    const BenchFile file;
    engine::KeyValueStore store = engine::KeyValueStore::Open(file.path());
    for (int id = 0; id < 60; ++id) {
        store.SetInt("key_tool_unlocked" + std::to_string(id), id % 2);
    }
    int money = 0;
    for (auto _ : state) {
        money += 5;
        benchmark::DoNotOptimize(store.SetInt("key_money", money));
    }
}
BENCHMARK(BM_SetIntAmongRecordKeys);

// What a landing coin writes now: the balance and its ledger entry in one
// transaction, against BM_SetInt above.
void BM_SetIntRecorded(benchmark::State& state) {
    const BenchFile file;
    engine::KeyValueStore store = engine::KeyValueStore::Open(file.path());
    int money = 0;
    for (auto _ : state) {
        money += 5;
        benchmark::DoNotOptimize(store.SetIntRecorded("key_money", money, "coin", 5));
    }
}
BENCHMARK(BM_SetIntRecorded);

// The write without the disk: what SQLite itself costs.
void BM_SetIntInMemory(benchmark::State& state) {
    engine::KeyValueStore store;
    int money = 0;
    for (auto _ : state) {
        money += 5;
        benchmark::DoNotOptimize(store.SetInt("key_money", money));
    }
}
BENCHMARK(BM_SetIntInMemory);

// What the store deliberately does not do: the same committed write with
// synchronous=FULL, which adds an fsync of the WAL to every set. Measured to
// show the price of surviving power loss, not only a killed process.
void BM_SetIntSynchronousFull_Reference(benchmark::State& state) {
    const BenchFile file;
    sqlite3* db = nullptr;
    sqlite3_open(file.path().c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                 "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* set = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES ('key_money', ?1)", -1, &set,
                       nullptr);
    int money = 0;
    for (auto _ : state) {
        money += 5;
        sqlite3_bind_int(set, 1, money);
        benchmark::DoNotOptimize(sqlite3_step(set));
        sqlite3_reset(set);
    }
    sqlite3_finalize(set);
    sqlite3_close(db);
}
BENCHMARK(BM_SetIntSynchronousFull_Reference);

} // namespace
