#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Text;
}

namespace spritz {

// The daily collections popup. Until its tiles come, it shows what the daily
// manager says: the countdown while waiting, or that a collection is open.
class PopupDaily : public engine::Component {
  public:
    engine::Text* m_TextCountdown = nullptr;

    void Refresh();

  protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace spritz
