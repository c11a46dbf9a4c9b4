/*
 * Null-tolerant shortcuts to the play scene and popup manager, both looked up afresh on every
 * call, plus a conversion of one transform's position into another's local space.
 */
#include "game/ui/UIAccess.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIManager.hpp"

namespace spritz {

UIIngame* CurrentHud() {
    PlayScene* playScene = PlayScene::Instance();
    return playScene != nullptr ? playScene->m_UIIngame : nullptr;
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

engine::Vec3 PositionIn(const engine::Transform& space, const engine::Transform& target) {
    // Both are synced because the result reads both: the target's world position and the inverse
    // transform of space.
    for (const engine::Transform* t : {&space, &target}) {
        if (const auto* rect = t->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SyncHierarchy();
        }
    }
    return space.InverseTransformPoint(target.position());
}

} // namespace spritz
