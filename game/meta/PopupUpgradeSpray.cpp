#include "game/meta/PopupUpgradeSpray.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/gameplay/WaterParticles.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIAccess.hpp"

namespace spritz {

void PopupUpgradeSpray::OnEnable() {
    m_Opened = false;
    if (m_ButtonOpen != nullptr) {
        m_ButtonOpen->SetActive(true);
    }
    if (m_MainCamera != nullptr) {
        m_MainCamera->SetActive(false);
    }
    ClosePopup(PopupName::PopupIngame);
}

void PopupUpgradeSpray::OnOpen() {
    if (AdmobController* ads = AdmobController::Instance()) {
        ads->ShowRewardVideo(RewardVideoType::UPGRADE_SPRAY,
                             std::static_pointer_cast<PopupUpgradeSpray>(shared_from_this()));
    }
}

bool PopupUpgradeSpray::CanTakeReward(RewardVideoType type) const {
    const PlayScene* playScene = PlayScene::Instance();
    return type == RewardVideoType::UPGRADE_SPRAY && !m_Opened && playScene != nullptr &&
           playScene->IsOpen(PopupName::PopupUpgradeSpray);
}

void PopupUpgradeSpray::TakeReward(RewardVideoType) {
    OnOpenCompleted();
}

void PopupUpgradeSpray::OnOpenCompleted() {
    m_Opened = true;
    if (m_ButtonOpen != nullptr) {
        m_ButtonOpen->SetActive(false);
    }
    if (PlayerInfo* player = CurrentPlayer()) {
        player->UpgradeSpray();
    }
    // The next stroke already sprays at the new level.
    if (auto* water = scene().FindObjectOfType<WaterParticles>(true)) {
        water->Refresh();
    }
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
