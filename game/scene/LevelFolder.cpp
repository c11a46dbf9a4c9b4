/*
 * Plays a level straight from a folder and notices when its files change. The link is a stamp made
 * from the directory listing: Assets() compares it with the one kept from the last read and loads
 * again on a difference, while the watcher asks Changed() and has GameManager load the level anew.
 * The template calls Assets() for each instance, which is where edited files are read.
 */
#include "game/scene/LevelFolder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "game/scene/LevelAssets.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <system_error>
#include <vector>

namespace spritz {
namespace {

constexpr float kLookEverySeconds = 0.5f;
constexpr const char* kDescriptorName = "level.json";

} // namespace

std::string LevelFolderStamp(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // Kept apart from the listing's own error, so that a file that cannot be examined does not
        // end the loop.
        std::error_code fileError;
        const auto size = it->file_size(fileError);
        const auto time = it->last_write_time(fileError).time_since_epoch().count();
        files.push_back(fmt::format("{} {} {}", it->path().filename().string(), fileError ? 0 : size,
                                    fileError ? 0 : time));
    }
    // Directory order is unspecified; unsorted, an unchanged folder could give a different stamp.
    std::sort(files.begin(), files.end());
    // The word sets a folder that cannot be listed apart from an empty one.
    std::string stamp = error ? "unreadable" : "";
    for (const std::string& file : files) {
        stamp += file + "\n";
    }
    return stamp;
}

const LevelAssets& LevelFolder::Assets() {
    const std::string stamp = LevelFolderStamp(m_folder);
    if (!m_assets || stamp != m_stamp) {
        m_stamp = stamp;
        m_assets = LoadLevelAssets(m_folder / kDescriptorName, m_folder.string());
        if (m_assets) {
            engine::Log::Info("Level folder {}: loaded", m_folder.string());
        } else {
            m_assets = MissingLevelStandIn(m_folder.string());
        }
    }
    return *m_assets;
}

LevelTemplate LevelFolder::Template(std::shared_ptr<LevelFolder> folder,
                                    std::shared_ptr<const PickupModels> pickups) {
    // Copied out before the lambda takes over the folder pointer.
    std::string name = folder->folder().string();
    return {std::move(name),
            [folder = std::move(folder), pickups = std::move(pickups)](engine::Scene& scene)
                -> engine::GameObject& { return InstantiateLevel(scene, folder->Assets(), pickups.get()); }};
}

void LevelFolderWatcher::Update() {
    const float now = engine::Time::UnscaledTimeSinceStart();
    if (m_Folder == nullptr || now < m_nextLook) {
        return;
    }
    m_nextLook = now + kLookEverySeconds;
    if (!m_Folder->Changed()) {
        return;
    }
    GameManager* game = GameManager::Instance();
    const auto* splash = game != nullptr && game->m_CurrentLevelObject != nullptr
                             ? game->m_CurrentLevelObject->GetComponent<WaterSplash>()
                             : nullptr;
    // Returning here leaves the stored stamp alone, so Changed() stays true and a later look tries
    // again.
    if (game == nullptr || game->m_CurrentMode != GAME_MODE::Normal ||
        (splash != nullptr && splash->m_bFinish)) {
        return;
    }
    engine::Log::Info("Level folder {} changed: reloading the level", m_Folder->folder().string());
    game->LoadLevel(game->m_PlayerInfo != nullptr ? game->m_PlayerInfo->m_PlayerLevel : 1);
}

} // namespace spritz
