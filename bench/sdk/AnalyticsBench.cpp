// What the main thread pays for the services: one analytics event kept in the
// file (a JSON line and one write) against the same event handed to a sink in
// memory, and one remote-config read against a plain map lookup. The file
// lives in the system temp folder, or in $SPRITZ_BENCH_DIR for another disk.
#include "engine/core/Log.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/sdk/AnalyticsClient.hpp"
#include "engine/sdk/RemoteConfigClient.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Owns a scratch directory for as long as the object lives: made in the constructor, deleted with
// everything in it by the destructor.
class BenchFolder {
  public:
    BenchFolder() {
        const char* dir = std::getenv("SPRITZ_BENCH_DIR");
        // The process id keeps two runs at the same time apart: process 4711 gets
        // spritz-bench-sdk-4711.
        m_folder =
            std::filesystem::path(dir != nullptr ? dir : std::filesystem::temp_directory_path().string()) /
            ("spritz-bench-sdk-" + std::to_string(getpid()));
        // Ids get reused, so a folder left by an earlier process is emptied first and the event
        // file starts from nothing.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    // A copy would delete the directory while the other object still uses it.
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder() { std::filesystem::remove_all(m_folder); }

    std::filesystem::path operator/(const char* name) const { return m_folder / name; }

  private:
    std::filesystem::path m_folder;
};

struct CountingSink : engine::AnalyticsSink {
    // Reading the name's size through DoNotOptimize keeps the compiler from dropping the work as
    // unused.
    void Send(const engine::AnalyticsEvent& event) override { benchmark::DoNotOptimize(event.name.size()); }
};

void BM_LogEvent_InMemory_Baseline(benchmark::State& state) {
    engine::Analytics::SetClient(std::make_shared<CountingSink>());
    for (auto _ : state) {
        engine::Analytics::LogEvent("level_completed", "play_time", std::int64_t{59});
    }
    // The client is shared by the whole process, so it is detached before the next benchmark runs.
    engine::Analytics::SetClient(nullptr);
}
BENCHMARK(BM_LogEvent_InMemory_Baseline);

void BM_LogEvent_ToFile(benchmark::State& state) {
    // Keeps log lines below warning level out of the timed loop; the level stays set afterwards.
    engine::Log::SetLevel(engine::LogLevel::Warning);
    const BenchFolder folder;
    engine::AnalyticsClientOptions options;
    options.file = folder / "analytics.jsonl";
    engine::Analytics::SetClient(std::make_shared<engine::AnalyticsClient>(options));
    for (auto _ : state) {
        engine::Analytics::LogEvent("level_completed", "play_time", std::int64_t{59});
    }
    // Detached here, before the folder's destructor removes the directory at the end of the scope.
    engine::Analytics::SetClient(nullptr);
}
BENCHMARK(BM_LogEvent_ToFile);

void BM_ConfigRead_MapBaseline(benchmark::State& state) {
    // std::less<> lets find() compare a string_view directly, without building a std::string for
    // each lookup.
    const std::map<std::string, std::int64_t, std::less<>> values = {{"enable_hard_level", 1},
                                                                     {"ads_min_level_config", 3}};
    for (auto _ : state) {
        // The key is in the map above, so the iterator can be dereferenced unchecked.
        benchmark::DoNotOptimize(values.find(std::string_view("enable_hard_level"))->second);
    }
}
BENCHMARK(BM_ConfigRead_MapBaseline);

void BM_ConfigRead(benchmark::State& state) {
    engine::RemoteConfigClient client;
    client.SetDefaults({{"enable_hard_level", engine::ConfigDefault{0}},
                        {"ads_min_level_config", engine::ConfigDefault{3}}});
    for (auto _ : state) {
        // The time covers both the lookup by key and the conversion to an integer.
        benchmark::DoNotOptimize(client.GetValue("enable_hard_level").LongValue());
    }
}
BENCHMARK(BM_ConfigRead);

} // namespace
