#include "game/meta/PopupGift.hpp"

#include "game/core/GameAccess.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/RatePrompt.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/ui/UIAccess.hpp"

namespace spritz {

void PopupGift::OnEnable() {
    m_Opened = false;
}

void PopupGift::OnClose() {
    ClosePopup(PopupName::PopupGift);
    if (m_Opened) {
        PlayerInfo* player = CurrentPlayer();
        if (player != nullptr && player->m_PlayerLevel >= GlobalConfig::LEVEL_RATE && IsRatePromptPending()) {
            OpenRatePrompt(*player);
        }
    } else {
        AskForInterstitial();
    }
    AdvanceLevel();
}

} // namespace spritz
