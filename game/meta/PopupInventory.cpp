/*
 * Tells how full each collection group is by comparing its level list with the player's level. A
 * group id is an index into m_ItemNeeded, and the queries fetch their list through LevelsOf, which
 * turns an unknown id into null so that each can give its own neutral answer. Progress is not
 * stored but counted anew at each call. IsNewGroupCompleted and OnShow build on it and take 1 as
 * full.
 */
#include "game/meta/PopupInventory.hpp"

#include "game/core/GameAccess.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/meta/InventoryItem.hpp"
#include "game/meta/PopupInventoryPreview.hpp"

#include <algorithm>

namespace spritz {

std::vector<InventoryNeeded> PopupInventory::GroupsOf(const LevelCatalog& catalog) {
    std::vector<InventoryNeeded> groups;
    groups.reserve(catalog.groups.size());
    for (const CatalogGroup& group : catalog.groups) {
        groups.push_back(InventoryNeeded{group.levels});
    }
    return groups;
}

PlayerInfo* PopupInventory::Player() const {
    return m_PlayerInfo != nullptr ? m_PlayerInfo : CurrentPlayer();
}

const std::vector<int>* PopupInventory::LevelsOf(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_ItemNeeded.size()) {
        return nullptr;
    }
    // The pointer leads into m_ItemNeeded and holds only until that vector is changed.
    return &m_ItemNeeded[static_cast<std::size_t>(id)].m_Ids;
}

float PopupInventory::GetItemProgress(int id) const {
    const std::vector<int>* levels = LevelsOf(id);
    if (levels == nullptr || levels->empty()) {
        return -1.0f;
    }
    const PlayerInfo* player = Player();
    const int level = player != nullptr ? player->m_PlayerLevel : 0;
    // With levels {3, 7, 12, 20} a player at level 12 has reached three of four, which gives 0.75;
    // at 20 it is 1.
    const auto reached = std::count_if(levels->begin(), levels->end(), [level](int l) { return l <= level; });
    if (static_cast<std::size_t>(reached) == levels->size()) {
        return 1.0f;
    }
    return static_cast<float>(reached) / static_cast<float>(levels->size());
}

float PopupInventory::GetPercentPerItem(int id) const {
    const std::vector<int>* levels = LevelsOf(id);
    if (levels == nullptr || levels->empty()) {
        return 0.0f;
    }
    return 1.0f / static_cast<float>(levels->size());
}

bool PopupInventory::IsInCollection(int id, int level) const {
    const std::vector<int>* levels = LevelsOf(id);
    return levels != nullptr && std::find(levels->begin(), levels->end(), level) != levels->end();
}

int PopupInventory::GetLevelUnlock(int id) const {
    const std::vector<int>* levels = LevelsOf(id);
    // The front is the first level only because the lists are kept ascending.
    return levels == nullptr || levels->empty() ? -1 : levels->front();
}

int PopupInventory::IsNewGroupCompleted() const {
    const PlayerInfo* player = Player();
    for (int id = 0; id < GlobalConfig::MAX_GROUP; ++id) {
        // Without a player nothing counts as celebrated, and progress is measured from level 0. An
        // id without levels yields −1 and is passed over.
        const bool celebrated = player != nullptr && player->IsGroupUnlocked(id) != 0;
        if (GetItemProgress(id) >= 1.0f && !celebrated) {
            return id;
        }
    }
    return -1;
}

void PopupInventory::OnEnable() {
    Refresh();
}

void PopupInventory::Refresh() {
    for (InventoryItem* item : m_Items) {
        if (item != nullptr) {
            item->Refresh();
        }
    }
}

void PopupInventory::OnShow(int id) {
    // A tap on an unfinished group does nothing.
    if (GetItemProgress(id) >= 1.0f) {
        OpenCollectionPreview(id, 0, PreviewKind::Group);
    }
}

} // namespace spritz
