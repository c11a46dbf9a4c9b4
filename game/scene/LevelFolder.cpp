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

struct FolderLevel {
    std::filesystem::path folder;
    std::string stamp;
    std::shared_ptr<const LevelAssets> assets;
};

} // namespace

std::string LevelFolderStamp(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code fileError;
        const auto size = it->file_size(fileError);
        const auto time = it->last_write_time(fileError).time_since_epoch().count();
        files.push_back(fmt::format("{} {} {}", it->path().filename().string(), fileError ? 0 : size,
                                    fileError ? 0 : time));
    }
    std::sort(files.begin(), files.end());
    std::string stamp = error ? "unreadable" : "";
    for (const std::string& file : files) {
        stamp += file + "\n";
    }
    return stamp;
}

LevelTemplate FolderLevelTemplate(const std::filesystem::path& folder,
                                  std::shared_ptr<const PickupModels> pickups) {
    auto level = std::make_shared<FolderLevel>();
    level->folder = folder;
    return {folder.string(),
            [level, pickups = std::move(pickups)](engine::Scene& scene) -> engine::GameObject& {
                const std::string stamp = LevelFolderStamp(level->folder);
                if (!level->assets || stamp != level->stamp) {
                    level->stamp = stamp;
                    level->assets = LoadLevelAssets(level->folder / kDescriptorName, level->folder.string());
                    if (level->assets) {
                        engine::Log::Info("Level folder {}: loaded", level->folder.string());
                    } else {
                        level->assets = MissingLevelStandIn(level->folder.string());
                    }
                }
                return InstantiateLevel(scene, *level->assets, pickups.get());
            }};
}

void LevelFolderWatcher::Start() {
    m_stamp = LevelFolderStamp(m_Folder);
}

void LevelFolderWatcher::Update() {
    const float now = engine::Time::UnscaledTimeSinceStart();
    if (now < m_nextLook) {
        return;
    }
    m_nextLook = now + kLookEverySeconds;
    const std::string stamp = LevelFolderStamp(m_Folder);
    if (stamp == m_stamp) {
        return;
    }
    m_stamp = stamp;
    // Only a level being played is swapped; once it is won the change shows
    // with the next level, which is the same folder read afresh.
    GameManager* game = GameManager::Instance();
    const auto* splash = game != nullptr && game->m_CurrentLevelObject != nullptr
                             ? game->m_CurrentLevelObject->GetComponent<WaterSplash>()
                             : nullptr;
    if (game == nullptr || game->m_CurrentMode != GAME_MODE::Normal ||
        (splash != nullptr && splash->m_bFinish)) {
        return;
    }
    engine::Log::Info("Level folder {} changed: reloading the level", m_Folder.string());
    game->LoadLevel(game->m_PlayerInfo != nullptr ? game->m_PlayerInfo->m_PlayerLevel : 1);
}

} // namespace spritz
