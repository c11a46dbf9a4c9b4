// One gameplay frame of the whole play scene on the largest shipped level:
// with the finger up (the baseline) and with the finger held and sweeping,
// the stream on and the masks being cleaned.
//
// Headless, it is the main thread's CPU time of the frame: the goal is the
// sweeping frame's median under 2 % of the 16.7 ms frame budget. Windowed (a
// 1080 x 1920 GL window; SDL's offscreen driver runs it anywhere), it is the
// whole frame a player waits for, drawing and showing included, against a
// frame that only clears and shows the screen: the goals are the sweeping
// frame at most 1.15 times the idle one (the cost of spraying on screen) and
// at most 5 times the cleared one (the cost of the whole picture). Windowed
// goals are taken on the process's CPU time, which counts the rasteriser's
// threads of a software GL and which the machine's other work hardly moves;
// the wall clock's medians are printed beside them.
//
// Every row builds its own scene on a fresh record, with the input and the
// clock reset: no row inherits a held finger or a finished level from the
// one before.

#include "bench/support/CpuClock.hpp"
#include "bench/support/GlWindow.hpp"
#include "bench/support/RowReporter.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/KeyString.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/level/LevelLoader.hpp"
#include "game/scene/SceneBuilder.hpp"
#include "game/scene/SceneContext.hpp"
#include "tests/game/scene/ObjectOnScreen.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace spritz {
namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kMedianGoalShare = 0.02;
constexpr double kWindowedGoalRatio = 1.15;
constexpr double kWholePictureGoalRatio = 5.0;
constexpr int kWindowWidth = 1080;
constexpr int kWindowHeight = 1920;
constexpr int kWarmUpFrames = 30;

// The level number (1-based) of the shipped level with the most dirt.
int LargestLevel(const std::filesystem::path& contentDir) {
    engine::AssetErrors errors;
    const auto catalog = spritz::LoadLevelCatalog(contentDir / "levels" / "catalog.json", errors);
    if (!catalog) {
        return 1;
    }
    int best = 1;
    int bestDirt = -1;
    for (std::size_t i = 0; i < catalog->levels.size(); ++i) {
        const auto level = spritz::LoadLevel(catalog->Path(catalog->levels[i]), errors);
        if (level && level->dirtCount > bestDirt) {
            bestDirt = level->dirtCount;
            best = static_cast<int>(i) + 1;
        }
    }
    std::printf("Largest shipped level: %d (%d dirt pixels)\n", best, bestDirt);
    return best;
}

struct FrameTime {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

// The play scene on a store in memory, at the largest level; drawn into
// `screen` each frame when given, as the game's loop draws it.
class PlayedScene {
  public:
    explicit PlayedScene(int level, bench::GlWindow* screen = nullptr) : m_screen(screen) {
        engine::Input::Reset();
        engine::Prefs::Use(nullptr);
        engine::Prefs::SetInt(KeyString::KEY_PLAYER_LEVEL, level);
        engine::Time::Reset();
        if (m_screen != nullptr) {
            m_screen->window->UpdateScreenSize();
        } else {
            engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        }
        m_context.resources = engine::Resources(SPRITZ_BENCH_CONTENT_DIR);
        m_context.headless = m_screen == nullptr;
        m_runtime = std::make_unique<engine::Runtime>();
        BuildPlayScene(m_runtime->scene(), m_context);
        if (m_screen != nullptr) {
            m_runtime->SetRenderHook([this] {
                engine::Renderer& renderer = *m_screen->renderer;
                renderer.BeginFrame();
                renderer.RenderScene(m_runtime->scene());
                m_ui.Draw(renderer, m_runtime->scene());
                renderer.EndFrame();
            });
        }
        m_level = level;
    }
    ~PlayedScene() {
        m_runtime.reset();
        engine::Input::Reset();
        engine::Prefs::Use(nullptr);
    }
    PlayedScene(const PlayedScene&) = delete;
    PlayedScene& operator=(const PlayedScene&) = delete;

    // One frame; with `spraying` the finger is down and sweeps the object.
    FrameTime Frame(bool spraying) {
        const int frame = m_frame++;
        // The level object appears in the first frame; aim at it from then on.
        if (!m_target) {
            GameManager* game = GameManager::Instance();
            if (game != nullptr && game->m_CurrentLevelObject != nullptr) {
                m_target = ObjectOnScreen(*game->m_CurrentLevelObject);
            }
        }
        const std::optional<ScreenArea> target = m_target;
        m_runtime->SetInputHook([spraying, frame, target] {
            engine::Input::BeginFrame();
            if (!spraying || !target) {
                return;
            }
            // Over the middle of the object and up and down its height.
            const engine::Vec2 at = RubbingFinger(*target, static_cast<float>(frame) / 60.0f, 0.45f, 0.8f);
            if (engine::Input::GetPointer()) {
                engine::Input::MovePointer(at);
            } else {
                engine::Input::PressPointer(at);
            }
        });
        const FrameTime time = TimeFrame([&] {
            m_runtime->Step(engine::Time::kFixedStep);
            if (m_screen != nullptr) {
                m_screen->window->Present();
            }
        });
        CountCleaning();
        KeepDirty();
        return time;
    }

    // What the CPU spent: the main thread's alone headless, every thread's
    // (the software rasteriser's among them) in a window.
    double Cpu() const { return m_screen != nullptr ? bench::ProcessCpuMs() : bench::ThreadCpuMs(); }

    template <typename Work>
    FrameTime TimeFrame(Work work) const {
        const double cpuStart = Cpu();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        return {spent.count(), Cpu() - cpuStart};
    }

    // Frames in which the stream met the object, and in which dirt came off:
    // the proof that the sweep does what a player does.
    int hitFrames() const { return m_hitFrames; }
    // Counts from now on only (after the warm-up).
    void ResetCounts() {
        m_hitFrames = 0;
        m_cleaningFrames = 0;
    }
    int cleaningFrames() const { return m_cleaningFrames; }

  private:
    const WaterSplash* Splash() const {
        const GameManager* game = GameManager::Instance();
        return game != nullptr && game->m_CurrentLevelObject != nullptr
                   ? game->m_CurrentLevelObject->GetComponent<WaterSplash>()
                   : nullptr;
    }

    void CountCleaning() {
        const WaterSplash* splash = Splash();
        const int count = splash != nullptr ? splash->m_Count : 0;
        if (count > m_lastCount) {
            ++m_cleaningFrames;
        }
        if (splash != nullptr && !splash->m_Hit.empty()) {
            ++m_hitFrames;
        }
        m_lastCount = count;
    }

    // A finished level would stop the spraying; load it again, untimed.
    void KeepDirty() {
        GameManager* game = GameManager::Instance();
        if (game == nullptr || game->m_CurrentLevelObject == nullptr) {
            return;
        }
        const auto* splash = game->m_CurrentLevelObject->GetComponent<WaterSplash>();
        if (splash != nullptr && splash->m_bFinish) {
            game->LoadLevel(m_level);
            m_frame = 0;
            m_lastCount = 0;
        }
    }

    bench::GlWindow* m_screen;
    SceneContext m_context;
    engine::UiRenderer m_ui;
    std::unique_ptr<engine::Runtime> m_runtime;
    int m_level = 1;
    int m_frame = 0;
    int m_lastCount = 0;
    int m_cleaningFrames = 0;
    int m_hitFrames = 0;
    std::optional<ScreenArea> m_target;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// The frames' medians and 99th percentiles as counters: wall clock and CPU time.
void CountFrames(benchmark::State& state, const std::vector<FrameTime>& frames) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const FrameTime& f : frames) {
        wall.push_back(f.wallMs);
        cpu.push_back(f.cpuMs);
    }
    state.counters["median_ms"] = Percentile(wall, 0.5);
    state.counters["p99_ms"] = Percentile(wall, 0.99);
    state.counters["cpu_median_ms"] = Percentile(cpu, 0.5);
    state.counters["cpu_p99_ms"] = Percentile(cpu, 0.99);
}

void TimeFrames(benchmark::State& state, bool spraying, bench::GlWindow* screen = nullptr) {
    static const int level = LargestLevel(SPRITZ_BENCH_CONTENT_DIR);
    PlayedScene scene(level, screen);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        scene.Frame(spraying);
    }
    scene.ResetCounts();
    std::vector<FrameTime> frames;
    for (auto _ : state) {
        const FrameTime time = scene.Frame(spraying);
        state.SetIterationTime(time.cpuMs / 1000.0);
        frames.push_back(time);
    }
    CountFrames(state, frames);
    state.counters["hit_pct"] =
        frames.empty() ? 0.0 : 100.0 * scene.hitFrames() / static_cast<double>(frames.size());
    state.counters["cleaning_pct"] =
        frames.empty() ? 0.0 : 100.0 * scene.cleaningFrames() / static_cast<double>(frames.size());
}

void BM_IdleFrame(benchmark::State& state) {
    TimeFrames(state, false);
}
BENCHMARK(BM_IdleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_SprayFrame(benchmark::State& state) {
    TimeFrames(state, true);
}
BENCHMARK(BM_SprayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1200);

bench::GlWindow* WindowOrSkip(benchmark::State& state) {
    bench::GlWindow& screen = bench::GlWindow::Open("Spritz frame bench", kWindowWidth, kWindowHeight);
    if (!screen.renderer) {
        state.SkipWithError("no GL window (try SDL_VIDEODRIVER=offscreen)");
        return nullptr;
    }
    return &screen;
}

// The baseline of the whole picture: a frame that only clears the screen and shows it.
void BM_WindowedClearFrame(benchmark::State& state) {
    bench::GlWindow* screen = WindowOrSkip(state);
    if (screen == nullptr) {
        return;
    }
    screen->window->UpdateScreenSize();
    engine::Renderer& renderer = *screen->renderer;
    const auto frame = [&] {
        renderer.BeginFrame();
        renderer.EndFrame();
        screen->window->Present();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
    }
    std::vector<FrameTime> frames;
    for (auto _ : state) {
        const double cpuStart = bench::ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        frames.push_back({spent.count(), bench::ProcessCpuMs() - cpuStart});
        state.SetIterationTime(frames.back().cpuMs / 1000.0);
    }
    CountFrames(state, frames);
}
BENCHMARK(BM_WindowedClearFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_WindowedIdleFrame(benchmark::State& state) {
    if (bench::GlWindow* screen = WindowOrSkip(state)) {
        TimeFrames(state, false, screen);
    }
}
BENCHMARK(BM_WindowedIdleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_WindowedSprayFrame(benchmark::State& state) {
    if (bench::GlWindow* screen = WindowOrSkip(state)) {
        TimeFrames(state, true, screen);
    }
}
BENCHMARK(BM_WindowedSprayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

// Prints the usual table, then the spraying frame against the budget and
// against the idle frame of the same run.
class BudgetReporter : public bench::RowReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        FinalizeHeadless();
        FinalizeWindowed();
    }

  private:
    void FinalizeHeadless() const {
        const double idle = Value("BM_IdleFrame:cpu_median_ms");
        const double median = Value("BM_SprayFrame:cpu_median_ms");
        const double p99 = Value("BM_SprayFrame:cpu_p99_ms");
        if (idle <= 0.0 || median <= 0.0) {
            std::printf("\nGameplay frame: not measured\n");
            return;
        }
        const double share = median / kFrameBudgetMs;
        std::printf(
            "\nGameplay frame while spraying the largest level (headless, the main thread's CPU time):\n");
        std::printf("  median %.3f ms = %.2f %% of the %.1f ms budget (goal < %.0f %%): %s\n", median,
                    share * 100.0, kFrameBudgetMs, kMedianGoalShare * 100.0,
                    share < kMedianGoalShare ? "met" : "MISSED");
        std::printf("  99th percentile %.3f ms = %.2f %% of the budget\n", p99, p99 / kFrameBudgetMs * 100.0);
        std::printf("  spraying / idle frame (medians): %.2fx\n", median / idle);
        std::printf(
            "  the stream met the object in %.0f %% of the spraying frames, dirt came off in %.0f %%\n",
            Value("BM_SprayFrame:hit_pct"), Value("BM_SprayFrame:cleaning_pct"));
    }

    void FinalizeWindowed() const {
        const double clear = Value("BM_WindowedClearFrame:cpu_median_ms");
        const double idle = Value("BM_WindowedIdleFrame:cpu_median_ms");
        const double median = Value("BM_WindowedSprayFrame:cpu_median_ms");
        if (idle <= 0.0 || median <= 0.0) {
            std::printf("\nWindowed frame: not measured\n");
            return;
        }
        std::printf("\nWindowed frame at %d x %d (drawn and shown), medians, CPU time of all threads"
                    " (wall clock):\n",
                    kWindowWidth, kWindowHeight);
        std::printf("  cleared only %.3f ms (%.3f ms), idle %.3f ms (%.3f ms), spraying %.3f ms (%.3f ms)\n",
                    clear, Value("BM_WindowedClearFrame:median_ms"), idle,
                    Value("BM_WindowedIdleFrame:median_ms"), median,
                    Value("BM_WindowedSprayFrame:median_ms"));
        std::printf("  spraying 99th percentile %.3f ms (%.3f ms)\n",
                    Value("BM_WindowedSprayFrame:cpu_p99_ms"), Value("BM_WindowedSprayFrame:p99_ms"));
        Goal("spraying / idle", median / idle, kWindowedGoalRatio);
        if (clear > 0.0) {
            Goal("spraying / cleared only", median / clear, kWholePictureGoalRatio);
        }
        std::printf(
            "  the stream met the object in %.0f %% of the spraying frames, dirt came off in %.0f %%\n",
            Value("BM_WindowedSprayFrame:hit_pct"), Value("BM_WindowedSprayFrame:cleaning_pct"));
    }

    static void Goal(const char* what, double ratio, double limit) {
        std::printf("  %s: %.2fx (goal at most %.2fx): %s\n", what, ratio, limit,
                    ratio <= limit ? "met" : "MISSED");
    }
};

} // namespace
} // namespace spritz

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    engine::Log::SetLevel(engine::LogLevel::Error);
    spritz::BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
