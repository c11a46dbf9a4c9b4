/*
 * Chooses the button to tap for a visit to the collections, made only on levels that are multiples
 * of kEveryLevels. Pick first returns the result popup's inventory button, then, once the
 * inventory popup is on top, the tile of a complete group. After that it returns null for the rest
 * of that level.
 */
#include "game/autoplay/CollectionsVisit.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/meta/InventoryItem.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/ui/UIPopup.hpp"

namespace spritz {

namespace {

bool IsLive(const engine::Button& button) {
    return button.isActiveAndEnabled() && button.IsInteractable();
}

engine::Button* LiveButtonNamed(UIPopup& popup, const char* name) {
    for (engine::Button* button : popup.gameObject().GetComponentsInChildren<engine::Button>()) {
        if (IsLive(*button) && button->gameObject().name() == name) {
            return button;
        }
    }
    return nullptr;
}

// The tile of the first complete group.
engine::Button* CompleteGroupTile(UIPopup& popup) {
    // Items without a live button or an inventory are passed over; null means no group is
    // complete.
    for (InventoryItem* item : popup.gameObject().GetComponentsInChildren<InventoryItem>()) {
        engine::Button* button = item->gameObject().GetComponent<engine::Button>();
        if (button != nullptr && IsLive(*button) && item->m_Inventory != nullptr &&
            item->m_Inventory->GetItemProgress(item->m_Id) >= 1.0f) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

engine::Button* CollectionsVisit::Pick(UIPopup& top, int level) {
    // Zero needs its own test, since 0 % kEveryLevels is 0 and would count as a visit.
    if (level <= 0 || level % kEveryLevels != 0) {
        return nullptr;
    }
    // A new level gets a fresh count of tries.
    if (m_visitedLevel != level) {
        m_visitedLevel = level;
        m_tries = 0;
    }
    // A tap may land on the collection card's backdrop first (which it
    // closes); the next reaches the button.
    if (top.m_PopUpName == PopupName::PopupResult && m_previewedLevel != level && m_tries < kTries) {
        if (engine::Button* button = LiveButtonNamed(top, "ButtonInventory")) {
            ++m_tries;
            return button;
        }
    }
    if (top.m_PopUpName == PopupName::PopupInventory && m_previewedLevel != level) {
        // Marked before the search, so the visit ends even when no tile is found.
        m_previewedLevel = level;
        return CompleteGroupTile(top);
    }
    return nullptr;
}

} // namespace spritz
