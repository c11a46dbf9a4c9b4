#include "game/ui/PlayScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Input.hpp"
#include "game/meta/PopupShop.hpp"
#include "game/ui/UISetting.hpp"

namespace spritz {

PlayScene* PlayScene::Instance() {
    return s_Instance;
}

void PlayScene::Awake() {
    engine::Application::SetTargetFrameRate(60);
    engine::Input::SetMultiTouchEnabled(false);
    s_Instance = this;
    Init();
}

void PlayScene::OnDestroy() {
    if (s_Instance == this) {
        s_Instance = nullptr;
    }
}

void PlayScene::OnSetting() {
    if (m_UISetting != nullptr) {
        m_UISetting->gameObject().SetActive(true);
    }
}

void PlayScene::OnPopupHidden(PopupName name) {
    if (name == PopupName::PopupShop && m_PopupShop != nullptr) {
        m_PopupShop->OnClose();
    }
}

} // namespace spritz
