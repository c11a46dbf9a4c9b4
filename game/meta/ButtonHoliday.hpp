#pragma once

#include "game/meta/EntryButton.hpp"

namespace spritz {

// The HUD's way to the holiday collections: badge while a level is left to play.
class ButtonHoliday : public EntryButton {
  public:
    void UpdateStatus() override;
};

} // namespace spritz
