#pragma once

#include "engine/core/Component.hpp"
#include "game/core/LevelTemplate.hpp"
#include "game/scene/LevelFactory.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace spritz {

struct LevelAssets;

// What the files of a level folder are now: their names, sizes and times.
// Two stamps differ once any file was added, removed or rewritten.
std::string LevelFolderStamp(const std::filesystem::path& folder);

// --level DIR: one level played straight from a folder in the level format.
// Every instance rereads the folder when its files changed since the last
// read, so a designer sees an edit without rebuilding the catalogue; a folder
// that does not load plays the stand-in (its errors logged).
class LevelFolder {
  public:
    explicit LevelFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    const std::filesystem::path& folder() const { return m_folder; }
    // True when the files differ from those the level was last read from.
    bool Changed() const { return LevelFolderStamp(m_folder) != m_stamp; }
    // The template of every normal level; the folder outlives it.
    static LevelTemplate Template(std::shared_ptr<LevelFolder> folder,
                                  std::shared_ptr<const PickupModels> pickups);

  private:
    const LevelAssets& Assets();

    std::filesystem::path m_folder;
    std::string m_stamp;
    std::shared_ptr<const LevelAssets> m_assets;
};

// Reloads the level being played the moment its folder's files change
// (looked at twice a second); a change while no level is played shows with
// the next one.
class LevelFolderWatcher : public engine::Component {
  public:
    std::shared_ptr<LevelFolder> m_Folder;

    void Update() override;

  private:
    float m_nextLook = 0.0f;
};

} // namespace spritz
