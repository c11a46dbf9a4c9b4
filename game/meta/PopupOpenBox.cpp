#include "game/meta/PopupOpenBox.hpp"

#include "engine/core/GameObject.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/ui/UIAccess.hpp"

#include <cstddef>

namespace spritz {

void PopupOpenBox::OnEnable() {
    RefreshKey();
}

void PopupOpenBox::RefreshKey() {
    const PlayerInfo* player = CurrentPlayer();
    const int keys = player != nullptr ? player->m_Key : 0;
    for (std::size_t i = 0; i < m_Keys.size(); ++i) {
        if (m_Keys[i] != nullptr) {
            m_Keys[i]->SetActive(static_cast<int>(i) < keys);
        }
    }
}

void PopupOpenBox::OnNext() {
    // Three keys open three boxes; leaving the chest spends them as opening would.
    if (PlayerInfo* player = CurrentPlayer()) {
        player->ConsumeKey(player->m_Key, "chest");
    }
    if (!rewarded) {
        AskForInterstitial();
    }
    rewarded = false;
    ClosePopup(PopupName::PopupOpenBox);
    AdvanceLevel();
}

} // namespace spritz
