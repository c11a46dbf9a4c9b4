#pragma once

#include "engine/core/Component.hpp"

#include <vector>

namespace engine {
class GameObject;
}

namespace spritz {

class HolidayItem;

// The holiday collections popup: a tile per collection in id order and the
// hand over the one to play.
class PopupHoliday : public engine::Component {
  public:
    std::vector<HolidayItem*> m_Items;
    engine::GameObject* m_Hand = nullptr;

    void Refresh();

  protected:
    void OnEnable() override;
};

} // namespace spritz
