#pragma once

#include "engine/core/Component.hpp"
#include "game/core/PopupName.hpp"
#include "game/core/Singleton.hpp"

namespace spritz {

class UICanvas;

// The one access point through which the game opens and closes popups; it
// forwards to the current canvas (nothing happens when none is set).
class UIManager : public engine::Component, public Singleton<UIManager> {
  public:
    UIState m_UIState = UIState::Intro;
    UICanvas* m_CurrentCanvas = nullptr;

    void ShowPopup(PopupName name, bool anim = true);
    void HidePopup(PopupName name);
    void ExitGame();
};

} // namespace spritz
