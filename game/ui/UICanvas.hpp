#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/core/PopupName.hpp"

#include <functional>
#include <utility>
#include <vector>

namespace spritz {

class UIPopup;

// The canvas that holds the popups: opens and closes them by name, keeps the
// order they were opened in, and closes the top one on the back key (Escape)
// where CanBack allows it. Unknown names are ignored.
class UICanvas : public engine::Behaviour {
  public:
    // Every popup of the canvas, in the order of the canvas's direct children.
    std::vector<UIPopup*> m_ListUIPopup;
    UIState m_UIState = UIState::Intro;
    // Popups shown and not yet hidden, oldest first; the last is on top.
    std::vector<UIPopup*> m_ListPopupOpening;

    // Collects the UIPopup of each direct child, in order.
    void Init();
    // The first popup with that name, or null.
    UIPopup* GetPopup(PopupName name) const;
    void ShowPopup(PopupName name, bool anim = true);
    void HidePopup(PopupName name);
    // Whether the back key closes the popup on top; may open a popup itself.
    bool CanBack(PopupName name);
    void RemoveFromOpening(UIPopup* popup);
    // Drops a popup that is going away from both lists.
    void Forget(UIPopup* popup);

    bool IsOpen(PopupName name) const;
    // The popup the back key acts on, or null.
    UIPopup* TopPopup() const;
    // Runs `action` each time the popup is hidden through the host, by any
    // path (a button, the back key, code).
    void WhenHidden(PopupName name, std::function<void()> action);

  protected:
    void Update() override;

  private:
    std::vector<std::pair<PopupName, std::function<void()>>> m_HiddenActions;
};

} // namespace spritz
