#pragma once

#include "engine/core/Component.hpp"
#include "game/core/PopupName.hpp"

namespace engine {
class Text;
}

namespace spritz {

// A label that keeps showing a number of the player record: the money
// balance or the shop's unlock price, refreshed every frame.
class UILabel : public engine::Component {
  public:
    LabelName m_LabelName = LabelName::LabelMoney;
    engine::Text* m_Text = nullptr; // the label of the same object, cached at start

    void UpdateText();

  protected:
    void Start() override;
    void Update() override;
};

} // namespace spritz
