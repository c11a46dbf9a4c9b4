// How fast the headless game plays itself: simulated seconds per wall second
// while the bot cleans levels, against the same play scene left idle (the
// object turning, nobody touching) in the same run.
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Input.hpp"
#include "engine/store/Prefs.hpp"
#include "game/autoplay/AutoplayBot.hpp"
#include "game/scene/SceneBuilder.hpp"
#include "game/scene/SceneContext.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <optional>

namespace {

spritz::SceneContext HeadlessContext() {
    spritz::SceneContext context;
    context.resources = engine::Resources(std::filesystem::path(SPRITZ_CONTENT_DIR));
    context.headless = true;
    return context;
}

// One play scene with an in-memory record; `bot` feeds it input when set.
void RunPlay(benchmark::State& state, bool withBot) {
    engine::Prefs::Use(nullptr); // a fresh record in memory
    engine::Input::Reset();
    engine::Time::Reset();
    engine::Runtime runtime;
    spritz::BuildPlayScene(runtime.scene(), HeadlessContext());
    std::optional<spritz::AutoplayBot> bot;
    if (withBot) {
        bot.emplace(1000000, [](const std::string&) {});
    }
    int frame = 0;
    runtime.SetInputHook([&] {
        engine::Input::BeginFrame();
        if (bot) {
            bot->Feed(frame);
        }
    });
    for (auto _ : state) {
        runtime.Step(engine::Time::kFixedStep);
        ++frame;
    }
    runtime.SetInputHook({});
    state.counters["sim_seconds_per_wall_second"] = benchmark::Counter(
        static_cast<double>(frame) * engine::Time::kFixedStep, benchmark::Counter::kIsRate);
    if (bot) {
        state.counters["levels"] = bot->levelsPlayed();
    }
}

void BM_PlaySceneIdle_Baseline(benchmark::State& state) {
    RunPlay(state, false);
}
BENCHMARK(BM_PlaySceneIdle_Baseline)->Iterations(3600)->Unit(benchmark::kMicrosecond);

void BM_Autoplay(benchmark::State& state) {
    RunPlay(state, true);
}
BENCHMARK(BM_Autoplay)->Iterations(3600 * 4)->Unit(benchmark::kMicrosecond);

} // namespace
