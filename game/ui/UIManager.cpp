/*
 * Passes popup requests on to m_CurrentCanvas, which must be assigned first: without it a request
 * is logged as an error and dropped, not kept for later. Names the canvas does not hold are
 * reported there.
 */
#include "game/ui/UIManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "game/ui/UICanvas.hpp"

namespace spritz {

void UIManager::ShowPopup(PopupName name, bool anim) {
    if (m_CurrentCanvas == nullptr) {
        engine::Log::Error("UIManager: no canvas set; {} not shown", ToString(name));
        return;
    }
    m_CurrentCanvas->ShowPopup(name, anim);
}

void UIManager::HidePopup(PopupName name) {
    if (m_CurrentCanvas == nullptr) {
        engine::Log::Error("UIManager: no canvas set; {} not hidden", ToString(name));
        return;
    }
    m_CurrentCanvas->HidePopup(name);
}

void UIManager::ExitGame() {
    engine::Application::Quit();
}

} // namespace spritz
