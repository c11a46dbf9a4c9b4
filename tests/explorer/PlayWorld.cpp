/*
 * Runs the play scene one fixed step at a time and lets a run end in a real kill. Start puts the
 * store in place before Build, so that the scene is built over the saved record. ResumeAfter has
 * to come before Start, because Build works out the random seed and the clock from the starts and
 * seconds carried over. Frames then moves everything on and adds to that same count of seconds.
 */
#include "tests/explorer/PlayWorld.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Input.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/Prefs.hpp"
#include "game/scene/SceneBuilder.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace spritz::explorer {

PlayWorld::PlayWorld(std::filesystem::path contentDir, std::filesystem::path store,
                     WallClock::time_point clock, std::uint64_t seed)
    : m_store(std::move(store)), m_clock(clock), m_seed(seed) {
    m_context.resources = engine::Resources(std::move(contentDir));
    m_context.headless = true;
}

PlayWorld::~PlayWorld() {
    // The scene goes first, while the store it ran over is still the one in use.
    m_runtime.reset();
    engine::Prefs::Use(nullptr);
}

void PlayWorld::Start() {
    engine::Prefs::Use(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(m_store)));
    Build();
}

void PlayWorld::Build() {
    engine::Time::Reset();
    engine::Time::SetFixedStep(true);
    engine::Input::Reset();
    // Each start of the same exploration draws the same numbers; the clock
    // goes on from where the last run stopped.
    engine::Random::Seed(m_seed * 1000003u + static_cast<std::uint64_t>(m_starts));
    m_context.clockStart =
        m_clock + std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(m_seconds));
    m_runtime = std::make_unique<engine::Runtime>();
    BuildPlayScene(m_runtime->scene(), m_context);
    ++m_starts;
}

void PlayWorld::Frames(int count, const Feed& feed) {
    for (int i = 0; i < count; ++i) {
        m_runtime->SetInputHook([&feed, i] {
            engine::Input::BeginFrame();
            if (feed) {
                feed(i);
            }
        });
        m_runtime->Step(engine::Time::kFixedStep);
        m_seconds += engine::Time::kFixedStep;
        if (m_watch) {
            m_watch();
        }
    }
    // The hook refers to the caller's `feed`, which may be gone after this call.
    m_runtime->SetInputHook({});
}

void PlayWorld::DieAfter(int frames) {
    m_watch = {};
    Frames(frames);
    // SIGKILL runs no exit handlers, so text still in the buffer would be lost.
    std::fflush(stdout);
    raise(SIGKILL);
    _exit(3);
}

} // namespace spritz::explorer
