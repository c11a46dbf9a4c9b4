#include "game/meta/PopupShop.hpp"

#include "engine/core/GameObject.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/PopupResult.hpp"
#include "game/ui/UIAccess.hpp"

namespace spritz {

void PopupShop::CloseWith(UICanvas& host) {
    host.WhenHidden(PopupName::PopupShop, [this] { OnClose(); });
}

void PopupShop::OnClose() {
    if (PlayScene* playScene = PlayScene::Instance();
        playScene != nullptr && playScene->m_PopupResult != nullptr) {
        playScene->m_PopupResult->m_OpenFromShop = true;
    }
    OpenPopup(PopupName::PopupIngame, true);
    OpenPopup(PopupName::PopupResult, false);
    if (m_MainCamera != nullptr) {
        m_MainCamera->SetActive(true);
    }
}

} // namespace spritz
