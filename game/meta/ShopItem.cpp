/*
 * Draws one shop tile from the current player's unlock state and passes a tap on to the shop by
 * tool id. Nothing is cached: each call asks for the player again, and the tile changes its look
 * only when Refresh runs.
 */
#include "game/meta/ShopItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/PopupShop.hpp"

#include <cstddef>

namespace spritz {

void ShopItem::OnEquip() {
    if (m_Shop == nullptr || IsLocked()) {
        return;
    }
    m_Shop->OnEquip(m_Id);
}

bool ShopItem::IsLocked() const {
    const PlayerInfo* player = CurrentPlayer();
    return player == nullptr || player->IsToolUnlocked(m_Id) != 1;
}

void ShopItem::Refresh(bool anim) {
    const PlayerInfo* player = CurrentPlayer();
    const bool unlocked = player != nullptr && player->IsToolUnlocked(m_Id) == 1;
    if (m_BoxSource != nullptr) {
        m_BoxSource->SetActive(!unlocked && PlayerInfo::IsBoxTool(m_Id));
    }
    // A negative id would become a huge index in the cast, and the list may be shorter than the
    // ids, so both are tested first. Otherwise the icon keeps its picture.
    if (unlocked && m_Icon != nullptr && m_Shop != nullptr && m_Id >= 0 &&
        static_cast<std::size_t>(m_Id) < m_Shop->m_ItemSprites.size()) {
        m_Icon->SetSprite(m_Shop->m_ItemSprites[static_cast<std::size_t>(m_Id)]);
    }
    if (m_Anim != nullptr) {
        m_Anim->SetTrigger(unlocked ? (anim ? "Unlock" : "Unlocked") : "Locked");
    }
    // A tap does something only on an owned tool that is not already in the hand.
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        // A true `unlocked` implies a player, so the short circuit guards this dereference.
        button->SetInteractable(unlocked && player->m_CurrentTool != m_Id);
    }
}

} // namespace spritz
