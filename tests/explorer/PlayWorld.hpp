#pragma once

#include "engine/core/Math.hpp"
#include "engine/flow/Runtime.hpp"
#include "game/scene/SceneContext.hpp"
#include "game/services/LocalDateTime.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace spritz::explorer {

// The real play scene, headless and stepped at a fixed 1/60 s, over a store
// file of its own. Each run of the game is a process of its own (forked
// before it builds anything: the scene's worker threads do not survive a
// fork); a run ends killed (SIGKILL, as the phone kills the game), and the
// next one starts on what the store holds.
class PlayWorld {
  public:
    using Feed = std::function<void(int frame)>;
    // Runs after every frame (a check that watches each frame).
    using Watch = std::function<void()>;

    PlayWorld(std::filesystem::path contentDir, std::filesystem::path store, WallClock::time_point clock,
              std::uint64_t seed);
    ~PlayWorld();
    PlayWorld(const PlayWorld&) = delete;
    PlayWorld& operator=(const PlayWorld&) = delete;

    // Opens the store and builds the scene, as a start of the game does.
    void Start();
    // Steps `count` frames; `feed` gives each frame's input (frame counted from this call).
    void Frames(int count, const Feed& feed = {});
    // Plays `frames` more frames without input, then kills this process.
    [[noreturn]] void DieAfter(int frames);
    // This run comes after `starts` others that played `seconds` in all.
    void ResumeAfter(int starts, double seconds) {
        m_starts = starts;
        m_seconds = seconds;
    }

    void SetWatch(Watch watch) { m_watch = std::move(watch); }
    engine::Scene& scene() { return m_runtime->scene(); }
    int starts() const { return m_starts; }
    // Simulated seconds since the first start, over every run.
    double seconds() const { return m_seconds; }

  private:
    void Build();

    SceneContext m_context;
    std::filesystem::path m_store;
    WallClock::time_point m_clock;
    std::uint64_t m_seed;
    std::unique_ptr<engine::Runtime> m_runtime;
    Watch m_watch;
    int m_starts = 0;
    double m_seconds = 0.0;
};

} // namespace spritz::explorer
