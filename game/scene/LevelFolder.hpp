#pragma once

#include "engine/core/Component.hpp"
#include "game/core/LevelTemplate.hpp"
#include "game/scene/LevelFactory.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace spritz {

// What the files of a level folder are now: their names, sizes and times.
// Two stamps differ once any file was added, removed or rewritten.
std::string LevelFolderStamp(const std::filesystem::path& folder);

// --level DIR: one level played straight from a folder in the level format.
// Every instance rereads the folder when its files changed since the last
// one, so a designer sees an edit without rebuilding the catalogue; a folder
// that does not load plays the stand-in (its errors logged).
LevelTemplate FolderLevelTemplate(const std::filesystem::path& folder,
                                  std::shared_ptr<const PickupModels> pickups);

// Watches the level folder while a level is played, and reloads the level
// the moment its files change (twice a second at most).
class LevelFolderWatcher : public engine::Component {
  public:
    std::filesystem::path m_Folder;

    void Start() override;
    void Update() override;

  private:
    std::string m_stamp;
    float m_nextLook = 0.0f;
};

} // namespace spritz
