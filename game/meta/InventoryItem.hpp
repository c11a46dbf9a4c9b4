#pragma once

#include "engine/core/Component.hpp"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace spritz {

class PopupInventory;

// One group's tile in the collection inventory: its picture filling with the
// group's progress, the percentage, or the lock with the level it opens at
// ("Coming Soon!" for a group without levels). A complete group's tile opens
// its preview.
class InventoryItem : public engine::Component {
  public:
    int m_Id = 0;                    // group id
    engine::Image* m_Icon = nullptr; // its object is the lock overlay
    engine::GameObject* m_ProgressObj = nullptr;
    engine::Image* m_Progress = nullptr; // filled by the progress
    engine::Text* m_ProgressText = nullptr;
    PopupInventory* m_Inventory = nullptr;

    void Refresh();
    // The tile's tap: a complete group opens its preview.
    void OnShow();
    // Not complete yet: a tap opens nothing and is turned down.
    bool IsLocked() const;

  private:
    void ShowLocked(const std::string& text, bool resetFill);
};

} // namespace spritz
