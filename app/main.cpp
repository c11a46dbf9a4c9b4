#include "app/Options.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "game/scene/SceneBuilder.hpp"

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> g_quit{false};

void RequestQuit(int) {
    g_quit = true;
}

} // namespace

int main(int argc, char** argv) {
    spritz::app::Options options;
    if (auto exitCode = spritz::app::ParseOptions(argc, argv, options)) {
        return *exitCode;
    }
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    engine::Random::Seed(options.seed);

    engine::Runtime runtime;
    spritz::BuildPlayScene(runtime.scene());

    if (!options.headless) {
        engine::Log::Info("No window yet: running the headless loop (Ctrl+C to stop)");
    }
    for (std::int64_t frame = 0; !g_quit && (!options.frames || frame < *options.frames); ++frame) {
        runtime.Step(engine::Time::kFixedStep);
    }
    engine::Log::Info("Ran {} frames", engine::Time::FrameCount());
    return 0;
}
