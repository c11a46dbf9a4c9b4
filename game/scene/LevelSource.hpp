#pragma once

#include "game/level/LevelLoader.hpp"

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace spritz {

struct LevelAssets;

// One level of the content: its files, and its assets while the game needs
// them. Assets are built on the first request, or ahead of it on a worker
// thread (Prefetch); the worker only reads files and fills CPU-side data,
// and its result reaches the main thread through the future. A level whose
// files are damaged is logged once and stays damaged for the run.
class LevelSource {
  public:
    explicit LevelSource(std::shared_ptr<const LoadedLevel> level);
    LevelSource(std::filesystem::path descriptorFile, std::string descriptor);
    LevelSource(const LevelSource&) = delete;
    LevelSource& operator=(const LevelSource&) = delete;
    // Waits for a build still running on the worker thread.
    ~LevelSource();

    // The level's assets, or null when its files are damaged. Waits for a
    // prefetch in flight instead of loading twice.
    std::shared_ptr<const LevelAssets> Assets();
    // Starts building the assets on a worker thread unless they are held,
    // being built, or known to be damaged.
    void Prefetch();
    enum class Readiness { Ready, Reading, Damaged };
    // Where the assets are, without waiting: held (a finished build is taken
    // in), still being read (a read is started when none was), or damaged.
    Readiness Prepare();
    // Forgets the assets (a build in flight is dropped once it finishes);
    // the level objects made from them keep what they use.
    void Drop();
    // True while the assets are held or being built.
    bool Holds() const { return m_assets != nullptr || m_pending.valid(); }

    const std::string& descriptor() const { return m_descriptor; }

  private:
    std::shared_ptr<const LoadedLevel> m_level;
    std::filesystem::path m_file;
    std::string m_descriptor;
    std::shared_ptr<const LevelAssets> m_assets;
    std::future<std::shared_ptr<const LevelAssets>> m_pending;
    bool m_damaged = false;
};

using LevelSources = std::vector<std::shared_ptr<LevelSource>>;

// Starts reading, off the main thread, the level at `index` of `list` or,
// while it turns out damaged, the one after it that would be played in its
// place. True once that level is ready (or no level of the list loads), so
// that building it reads nothing on the main thread. Never waits.
bool PrepareLevel(const LevelSources& list, std::size_t index);

// Which levels keep their assets: the one being played, the one after it in
// its list (prefetched), the one a collection screen shows, and, while a
// level of another list is played (a daily or holiday collection), the level
// the first list goes on with. Any other is dropped the moment a level is
// played, so memory stays flat however many levels a run goes through.
// Main thread only.
// Level `played` of `list` is being played; the level at `next` is likely
// to follow it, and is read ahead.
void NoteLevelPlayed(const std::shared_ptr<const LevelSources>& list, std::size_t played, std::size_t next);
// Keeps the level likely to follow coming: when it turned out damaged, the
// one played in its place is read next, long before the player moves on.
// Called once a frame.
void PrepareNextLevel();
// `shown` is shown on a collection screen; the played pair stays held.
void NoteLevelShown(const std::shared_ptr<LevelSource>& shown);
// The descriptors whose assets are held or being built.
std::vector<std::string> HeldLevelAssets();

} // namespace spritz
