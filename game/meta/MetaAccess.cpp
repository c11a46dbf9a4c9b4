/*
 * Fetches the inventory popup through the play scene at each call, storing nothing.
 */
#include "game/meta/MetaAccess.hpp"

#include "game/ui/PlayScene.hpp"

namespace spritz {

PopupInventory* CurrentInventory() {
    PlayScene* playScene = PlayScene::Instance();
    return playScene != nullptr ? playScene->m_PopupInventory : nullptr;
}

} // namespace spritz
