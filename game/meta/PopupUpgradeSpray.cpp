#include "game/meta/PopupUpgradeSpray.hpp"

#include "engine/core/GameObject.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/ui/UIAccess.hpp"

namespace spritz {

void PopupUpgradeSpray::OnEnable() {
    m_Opened = false;
    if (m_MainCamera != nullptr) {
        m_MainCamera->SetActive(false);
    }
    ClosePopup(PopupName::PopupIngame);
}

void PopupUpgradeSpray::OnClose() {
    if (!m_Opened) {
        AskForInterstitial();
    }
    ClosePopup(PopupName::PopupUpgradeSpray);
    if (m_MainCamera != nullptr) {
        m_MainCamera->SetActive(true);
    }
    OpenPopup(PopupName::PopupIngame, true);
    OpenPopup(PopupName::PopupResult, true);
}

} // namespace spritz
