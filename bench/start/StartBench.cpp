// How long the game takes from its process start to its first frame, in a
// window (SDL's offscreen driver), and how much memory it holds by then: the
// game as it starts now against the same program with SPRITZ_EAGER_ASSETS=1
// (every sprite decoded on the main thread, every nozzle model read, the
// sounds decoded in turn, as the game once started), run in pairs in one
// run so that the machine's drift hits both alike. Each run is a whole
// process: `--frames 1`, so its time includes the exit after that frame.
// Goals: at most half the eager start, and under 0.3 s.
//
// Other people's work on the machine only ever adds to a start (the lazy
// start's decoding threads wait for free cores first), so each side is taken
// at its fastest, and pairs are run until neither fastest start has moved by
// more than 2 % over the last few pairs: the ratio then stops drifting with
// the load. The medians are printed beside them.
#include "bench/support/RowReporter.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace spritz {
namespace {

struct RunResult {
    double seconds = 0.0;
    double peakMb = 0.0;
    bool ok = false;
};

// One whole run of the game to its first frame, in a data folder of its own.
RunResult RunGame(bool eager) {
    char folder[] = "/tmp/spritz-start-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return {};
    }
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0 &&
            entry.rfind("SPRITZ_EAGER_ASSETS=", 0) != 0) {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                           std::string("SPRITZ_EAGER_ASSETS=") + (eager ? "1" : "0")});
    std::vector<char*> envp;
    for (std::string& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string program = SPRITZ_GAME_PROGRAM;
    std::string frames = "--frames";
    std::string one = "1";
    std::string dataDir = "--data-dir";
    std::string data = folder;
    char* argv[] = {program.data(), frames.data(), one.data(), dataDir.data(), data.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child) {
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
            result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

constexpr int kMinPairs = 11;
constexpr int kMaxPairs = 61;
// Pairs in a row that may not move either fastest start by more than kSettled.
constexpr int kSettlingPairs = 8;
constexpr double kSettled = 0.02;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The fastest of the values, and how many values ago it last fell by more than kSettled.
struct Fastest {
    double value = 0.0;
    int since = 0;
    void Add(double v) {
        if (value <= 0.0 || v < value * (1.0 - kSettled)) {
            since = 0;
        } else {
            ++since;
        }
        value = value <= 0.0 ? v : std::min(value, v);
    }
};

// Eager and lazy starts in pairs until both fastest starts have settled.
void BM_StartToFirstFrame(benchmark::State& state) {
    std::vector<double> eager;
    std::vector<double> lazy;
    std::vector<double> eagerPeak;
    std::vector<double> lazyPeak;
    Fastest fastestEager;
    Fastest fastestLazy;
    RunGame(false); // warm the file cache
    for (auto _ : state) {
        int pairs = 0;
        while (pairs < kMinPairs ||
               (pairs < kMaxPairs && std::min(fastestEager.since, fastestLazy.since) < kSettlingPairs)) {
            const RunResult before = RunGame(true);
            const RunResult now = RunGame(false);
            if (!before.ok || !now.ok) {
                state.SkipWithError("the game did not run to its first frame");
                return;
            }
            eager.push_back(before.seconds);
            lazy.push_back(now.seconds);
            eagerPeak.push_back(before.peakMb);
            lazyPeak.push_back(now.peakMb);
            fastestEager.Add(before.seconds);
            fastestLazy.Add(now.seconds);
            ++pairs;
        }
        state.SetIterationTime(fastestLazy.value);
    }
    state.counters["pairs"] = static_cast<double>(lazy.size());
    state.counters["eager_s"] = fastestEager.value;
    state.counters["lazy_s"] = fastestLazy.value;
    state.counters["ratio"] = fastestLazy.value / fastestEager.value;
    state.counters["eager_median_s"] = Median(eager);
    state.counters["lazy_median_s"] = Median(lazy);
    state.counters["eager_peak_mb"] = Median(eagerPeak);
    state.counters["lazy_peak_mb"] = Median(lazyPeak);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

class StartReporter : public bench::RowReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double ratio = Value("BM_StartToFirstFrame:ratio");
        const double lazy = Value("BM_StartToFirstFrame:lazy_s");
        if (ratio <= 0.0) {
            std::printf("\nStart: not measured\n");
            return;
        }
        std::printf("\nStart to the first frame, windowed (the fastest of %.0f pairs, settled):\n",
                    Value("BM_StartToFirstFrame:pairs"));
        std::printf("  now %.3f s, eager %.3f s: now / eager %.2f (goal <= 0.50): %s\n", lazy,
                    Value("BM_StartToFirstFrame:eager_s"), ratio, ratio <= 0.5 ? "met" : "MISSED");
        std::printf("  medians: now %.3f s, eager %.3f s\n", Value("BM_StartToFirstFrame:lazy_median_s"),
                    Value("BM_StartToFirstFrame:eager_median_s"));
        std::printf("  now under 0.3 s: %s\n", lazy < 0.3 ? "met" : "MISSED");
        std::printf("  peak resident: now %.1f MB, eager %.1f MB\n",
                    Value("BM_StartToFirstFrame:lazy_peak_mb"), Value("BM_StartToFirstFrame:eager_peak_mb"));
    }
};

} // namespace
} // namespace spritz

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    spritz::StartReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
