#pragma once

#include "engine/core/Component.hpp"

#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace spritz {

struct LevelCatalog;

class InventoryItem;
class InventoryPreview;
class PlayerInfo;

// The normal level numbers whose objects form one collection group, ascending.
struct InventoryNeeded {
    std::vector<int> m_Ids;
};

// The collection inventory: every group with its state. Its queries say how
// far the player's level has filled each group, for the result popup and the
// level flow.
class PopupInventory : public engine::Component {
  public:
    engine::GameObject* m_MainCamera = nullptr;     // off while a preview shows
    InventoryPreview* m_InventoryPreview = nullptr; // the preview shared by every collection
    std::vector<InventoryItem*> m_Items;            // one tile per group
    std::vector<InventoryNeeded> m_ItemNeeded;      // by group id
    PlayerInfo* m_PlayerInfo = nullptr;             // null: the level controller's record

    // The groups' level lists from the catalogue.
    static std::vector<InventoryNeeded> GroupsOf(const LevelCatalog& catalog);

    // Share of group id reached by the player's level: exactly 1 when full,
    // −1 when the group has no level list.
    float GetItemProgress(int id) const;
    // 1 / number of levels of the group; 0 without an entry.
    float GetPercentPerItem(int id) const;
    bool IsInCollection(int id, int level) const;
    // First level of the group, −1 without levels.
    int GetLevelUnlock(int id) const;
    // Lowest group id that is full but not yet celebrated, or −1.
    int IsNewGroupCompleted() const;
    // Opens the preview of a complete group (from its tile).
    void OnShow(int id);
    // Every tile anew; runs at every showing.
    void Refresh();

  protected:
    void OnEnable() override;

  private:
    const std::vector<int>* LevelsOf(int id) const;
    PlayerInfo* Player() const;
};

} // namespace spritz
