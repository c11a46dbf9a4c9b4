/*
 * Sets the badge by whether the current player can unlock a random tool, touching it only on a
 * change; no player means off.
 */
#include "game/meta/ButtonShop.hpp"

#include "engine/core/GameObject.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/PlayerInfo.hpp"

namespace spritz {

void ButtonShop::RefreshBadge() {
    if (m_Noti == nullptr) {
        return;
    }
    const PlayerInfo* player = CurrentPlayer();
    const bool on = player != nullptr && player->CanUnlockRandomTool();
    if (m_Noti->activeSelf() != on) {
        m_Noti->SetActive(on);
    }
}

} // namespace spritz
