/*
 * Offers one spray upgrade per showing in return for a rewarded video. OnEnable turns the main
 * camera off, closes the HUD and shows the stored level beside the next one; a reward then passes
 * through TakeReward to OnOpenCompleted, which stores the upgrade and starts the celebration.
 * OnClose brings back the camera and the HUD and opens the result. m_Opened links these steps: it
 * blocks a second upgrade and spares the player the interstitial.
 */
#include "game/meta/PopupUpgradeSpray.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/gameplay/WaterParticles.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIAccess.hpp"

#include <cstddef>

namespace spritz {

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

} // namespace

void PopupUpgradeSpray::OnEnable() {
    m_Opened = false;
    Appear();
    ShowLines(engine::Prefs::GetInt(KeyString::KEY_SPRAY_LEVEL, 0));
    ShowEquippedTool();
}

void PopupUpgradeSpray::ShowEquippedTool() {
    const int tool = engine::Prefs::GetInt(KeyString::KEY_CURRENT_TOOL, 0);
    // A tool id with no picture leaves the image as it was.
    if (m_ToolPicture != nullptr && tool >= 0 && static_cast<std::size_t>(tool) < m_ToolSprites.size()) {
        m_ToolPicture->SetSprite(m_ToolSprites[static_cast<std::size_t>(tool)]);
    }
}

void PopupUpgradeSpray::Appear() {
    SetActive(m_MainCamera, false);
    ClosePopup(PopupName::PopupIngame);
    SetActive(m_ButtonClose, false);
    ShowText(m_TextClose, "ID_LOSE_IT");
    SetActive(m_ButtonOpen, true);
    // A wait left from an earlier showing would bring the close button up too soon in this one.
    StopCoroutine("CoShowClose");
    StartCoroutine(CoShowClose(), "CoShowClose");
}

// At level 2, m_Lines[2] and m_NextLines[3] are lit and all others are off. When level + 1 is past
// the end of m_NextLines, no next line shows.
void PopupUpgradeSpray::ShowLines(int level) {
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        SetActive(m_Lines[i], static_cast<int>(i) == level);
    }
    for (std::size_t i = 0; i < m_NextLines.size(); ++i) {
        SetActive(m_NextLines[i], static_cast<int>(i) == level + 1);
    }
}

engine::Co PopupUpgradeSpray::CoShowClose() {
    co_await engine::Wait::Seconds(kCloseDelaySeconds);
    SetActive(m_ButtonClose, true);
}

void PopupUpgradeSpray::OnOpen() {
    if (AdmobController* ads = AdmobController::Instance()) {
        ads->ShowRewardVideo(RewardVideoType::UPGRADE_SPRAY,
                             std::static_pointer_cast<PopupUpgradeSpray>(shared_from_this()));
    }
}

// m_Opened is part of the test, so once the upgrade is given this showing accepts no further
// reward.
bool PopupUpgradeSpray::CanTakeReward(RewardVideoType type) const {
    const PlayScene* playScene = PlayScene::Instance();
    return type == RewardVideoType::UPGRADE_SPRAY && !m_Opened && playScene != nullptr &&
           playScene->IsOpen(PopupName::PopupUpgradeSpray);
}

void PopupUpgradeSpray::TakeReward(RewardVideoType) {
    OnOpenCompleted();
}

void PopupUpgradeSpray::OnOpenCompleted() {
    // One upgrade per showing, however often the reward is reported.
    if (m_Opened) {
        return;
    }
    m_Opened = true;
    // Stored before the celebration: a run cut short in its second keeps the upgrade.
    if (PlayerInfo* player = CurrentPlayer()) {
        player->UpgradeSpray();
    }
    WaterParticles* water =
        m_WaterParticles != nullptr ? m_WaterParticles : scene().FindObjectOfType<WaterParticles>(true);
    // Refreshed only after UpgradeSpray has run, so the water is not updated from the old level.
    if (water != nullptr) {
        water->Refresh();
    }
    SetActive(m_ButtonOpen, false);
    // The first wait may still be running; left alone, it could show the close button before
    // CoRewardComp does.
    StopCoroutine("CoShowClose");
    SetActive(m_ButtonClose, false);
    ShowText(m_TextClose, "ID_THANK_YOU");
    StartCoroutine(CoRewardComp(), "CoRewardComp");
}

// The close button stays hidden for kRewardShowSeconds, then returns together with the effect and
// the sound.
engine::Co PopupUpgradeSpray::CoRewardComp() {
    co_await engine::Wait::Seconds(kRewardShowSeconds);
    SetActive(m_ButtonClose, true);
    if (m_Effect != nullptr) {
        m_Effect->SetTrigger("Play");
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundFx(SoundName::UnlockCollection);
    }
}

void PopupUpgradeSpray::OnClose() {
    if (!m_Opened) {
        AskForInterstitial();
    }
    ClosePopup(PopupName::PopupUpgradeSpray);
    SetActive(m_MainCamera, true);
    OpenPopup(PopupName::PopupIngame, true);
    OpenPopup(PopupName::PopupResult, true);
}

} // namespace spritz
