/*
 * Free functions that let callers reach the level controller without holding it; each looks the
 * instance up anew and has a fallback when there is none, so only the returned player record needs
 * a null check.
 */
#include "game/core/GameAccess.hpp"

#include "engine/core/Scene.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/PlayerInfo.hpp"

namespace spritz {

PlayerInfo* CurrentPlayer() {
    // A controller whose record is not set also falls through to the scene search.
    if (GameManager* manager = GameManager::Instance();
        manager != nullptr && manager->m_PlayerInfo != nullptr) {
        return manager->m_PlayerInfo;
    }
    engine::Scene* scene = engine::Scene::Active();
    return scene != nullptr ? scene->FindObjectOfType<PlayerInfo>(true) : nullptr;
}

GAME_MODE CurrentMode() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->m_CurrentMode : GAME_MODE::Normal;
}

bool IsWinPending() {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->IsWinPending();
}

void AdvanceLevel() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnNextLevel();
    }
}

} // namespace spritz
