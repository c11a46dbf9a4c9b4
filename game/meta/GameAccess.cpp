/*
 * Free functions that look up the running game's singletons afresh at each call and keep no
 * pointer of their own. The getters fall back to null, or to normal mode, when the owner is
 * absent, and the action functions then do nothing, so callers can run in a scene that holds only
 * part of the game. PositionIn stands apart: it converts between transforms and touches no
 * singleton.
 */
#include "game/meta/GameAccess.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/LocalizeManager.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIManager.hpp"

namespace spritz {

PlayerInfo* CurrentPlayer() {
    if (GameManager* manager = GameManager::Instance();
        manager != nullptr && manager->m_PlayerInfo != nullptr) {
        return manager->m_PlayerInfo;
    }
    // Reached also when a level controller exists but has no player record yet, so callers may get
    // the scene's record first and the controller's later.
    engine::Scene* scene = engine::Scene::Active();
    return scene != nullptr ? scene->FindObjectOfType<PlayerInfo>(true) : nullptr;
}

GAME_MODE CurrentMode() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->m_CurrentMode : GAME_MODE::Normal;
}

UIIngame* CurrentHud() {
    PlayScene* playScene = PlayScene::Instance();
    return playScene != nullptr ? playScene->m_UIIngame : nullptr;
}

PopupInventory* CurrentInventory() {
    PlayScene* playScene = PlayScene::Instance();
    return playScene != nullptr ? playScene->m_PopupInventory : nullptr;
}

void OpenPopup(PopupName name, bool anim) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowPopup(name, anim);
    }
}

void ClosePopup(PopupName name) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->HidePopup(name);
    }
}

void AskForInterstitial() {
    if (AdmobController* ads = AdmobController::Instance()) {
        ads->ShowInterstitial();
    }
}

void AdvanceLevel() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnNextLevel();
    }
}

std::string TextOf(const std::string& key) {
    LocalizeManager* text = LocalizeManager::Instance();
    return text != nullptr ? text->GetTextByID(key) : key;
}

engine::Vec3 PositionIn(const engine::Transform& space, const engine::Transform& target) {
    // Both hierarchies are synced before either position is read, since a pending layout on one
    // side alone would already shift the result. Transforms without a RectTransform need no sync
    // and are skipped.
    for (const engine::Transform* t : {&space, &target}) {
        if (const auto* rect = t->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SyncHierarchy();
        }
    }
    return space.InverseTransformPoint(target.position());
}

} // namespace spritz
