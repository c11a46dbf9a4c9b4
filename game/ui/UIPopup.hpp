#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/core/PopupName.hpp"

#include <memory>

namespace engine {
class Animator;
class CanvasGroup;
} // namespace engine

namespace spritz {

class UICanvas;

// The root component of every popup. Opening fires the animator's "Show",
// closing its "Hide"; the popup switches itself off once the animator reaches
// "End". Without an animator (or with a disabled one) both happen at once.
// Only the popup host calls OnShow and OnHide.
class UIPopup : public engine::Behaviour {
  public:
    PopupName m_PopUpName = PopupName::PopupSetting;
    // The animator of the same object, looked up when missing; may stay null.
    engine::Animator* m_Anim = nullptr;

    void OnShow(bool anim = true);
    void OnHide();

    // Between OnHide and the end of the closing animation.
    bool isHiding() const { return m_Hiding; }
    // The canvas that collected this popup (set by UICanvas::Init).
    UICanvas* host() const;
    void SetHost(UICanvas* host);

  protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    // The animator, when it may play the popup's animations.
    engine::Animator* PlayingAnimator();
    // A closing popup lets the pointer through at once, so the game or the
    // popup below answers the very next touch.
    void SetCatchesPointer(bool catches);
    void Close();
    UICanvas* OpeningListOwner() const;

    // Weak: at scene teardown the canvas may go before its popups.
    std::weak_ptr<engine::Component> m_Host;
    bool m_Hiding = false;
};

} // namespace spritz
