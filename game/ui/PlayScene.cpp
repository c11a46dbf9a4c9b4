/*
 * Applies the app-wide frame rate and touch mode before Init sets up the canvas, and shows the
 * settings object only when one is linked.
 */
#include "game/ui/PlayScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Input.hpp"
#include "game/ui/UISetting.hpp"

namespace spritz {

void PlayScene::Awake() {
    engine::Application::SetTargetFrameRate(60);
    engine::Input::SetMultiTouchEnabled(false);
    Init();
}

void PlayScene::OnSetting() {
    if (m_UISetting != nullptr) {
        m_UISetting->gameObject().SetActive(true);
    }
}

} // namespace spritz
