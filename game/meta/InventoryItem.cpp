/*
 * Draws one group's tile from the player record and the inventory popup, keeping no progress of
 * its own. Refresh reads both anew, then works through the locked cases in order, each ending in
 * ShowLocked, before it draws the open tile. A tap is only passed on to the popup with the group's
 * id.
 */
#include "game/meta/InventoryItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/services/ServiceAccess.hpp"

#include <string>

namespace spritz {

namespace {
// Shown as it stands in every language: a group that is not even planned yet.
constexpr const char* kComingSoon = "Coming Soon!";
} // namespace

// With resetFill false the previous fill amount stays on the image, hidden along with the progress
// object.
void InventoryItem::ShowLocked(const std::string& text, bool resetFill) {
    if (m_Icon != nullptr) {
        m_Icon->gameObject().SetActive(true);
    }
    if (m_ProgressObj != nullptr) {
        m_ProgressObj->SetActive(false);
    }
    if (resetFill && m_Progress != nullptr) {
        m_Progress->SetFillAmount(0.0f);
    }
    if (m_ProgressText != nullptr) {
        m_ProgressText->SetText(text);
    }
}

void InventoryItem::Refresh() {
    if (m_Inventory == nullptr) {
        return;
    }
    const PlayerInfo* player = CurrentPlayer();
    const int current = player != nullptr ? player->m_CurrentCollection : 0;
    const int level = player != nullptr ? player->m_PlayerLevel : 0;
    const int first = m_Inventory->GetLevelUnlock(m_Id);
    const float progress = m_Inventory->GetItemProgress(m_Id);
    // Only a complete group opens its preview on a tap.
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        // Both conditions count: a group after the current one stays untappable even if its
        // progress is full.
        button->SetInteractable(m_Id <= current && progress >= 1.0f);
    }
    const std::string opensAt = TextOf("ID_LEVEL") + std::to_string(first);
    if (m_Id > current) {
        // A negative first level means the group has no level to open at, so the fixed text
        // replaces the level number.
        ShowLocked(first < 0 ? std::string(kComingSoon) : opensAt, true);
        return;
    }
    // Must come before the next test, because a negative progress is also below 1 and could end up
    // showing a level instead.
    if (progress < 0.0f) {
        ShowLocked(TextOf("ID_COMING_SOON"), true);
        return;
    }
    // A group opening at level 12 is locked at level 11 and open at 12. A complete group skips
    // this and is never locked again by level.
    if (progress < 1.0f && first >= 0 && first > level) {
        ShowLocked(opensAt, false);
        return;
    }
    if (m_Icon != nullptr) {
        m_Icon->gameObject().SetActive(false);
    }
    if (m_ProgressObj != nullptr) {
        m_ProgressObj->SetActive(true);
    }
    // Capped so that neither the fill nor the text passes 100 %.
    const float shown = progress >= 1.0f ? 1.0f : progress;
    if (m_Progress != nullptr) {
        m_Progress->SetFillAmount(shown);
    }
    if (m_ProgressText != nullptr) {
        // Truncated: 2 of 3 levels is 66 %, not 67 %.
        m_ProgressText->SetText(std::to_string(static_cast<int>(shown * 100.0f)) + "%");
    }
}

bool InventoryItem::IsLocked() const {
    return m_Inventory == nullptr || m_Inventory->GetItemProgress(m_Id) < 1.0f;
}

void InventoryItem::OnShow() {
    if (m_Inventory != nullptr) {
        m_Inventory->OnShow(m_Id);
    }
}

} // namespace spritz
