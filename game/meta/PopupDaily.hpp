#pragma once

#include "engine/core/Component.hpp"

#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace spritz {

class DailyItem;

// The daily collections popup: six day tiles, the hand over the one to play,
// and the line that says when the next collection opens.
class PopupDaily : public engine::Component {
  public:
    engine::Text* m_TextCountdown = nullptr;
    std::vector<DailyItem*> m_Items;
    engine::GameObject* m_Hand = nullptr;

    void Refresh();

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void RefreshText();
};

} // namespace spritz
