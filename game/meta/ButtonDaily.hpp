#pragma once

#include "game/meta/EntryButton.hpp"

namespace engine {
class Text;
}

namespace spritz {

// The HUD's way to the daily collections: "Play now" with its badge and hand
// while a collection is open, the countdown while the next one waits,
// "Completed!" when all are done.
class ButtonDaily : public EntryButton {
  public:
    engine::Text* m_Text = nullptr;

    void UpdateStatus() override;
};

} // namespace spritz
