#include "game/ui/UIPopup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UICanvas.hpp"

namespace spritz {

namespace {

constexpr const char* kShowTrigger = "Show";
constexpr const char* kHideTrigger = "Hide";
constexpr const char* kEndState = "End";

} // namespace

UICanvas* UIPopup::host() const {
    auto live = m_Host.lock();
    return live && !live->isDestroyed() ? static_cast<UICanvas*>(live.get()) : nullptr;
}

void UIPopup::SetHost(UICanvas* host) {
    if (host == nullptr) {
        m_Host.reset();
    } else {
        m_Host = host->weak_from_this();
    }
}

void UIPopup::Awake() {
    m_Anim = gameObject().GetComponent<engine::Animator>();
}

void UIPopup::OnEnable() {
    // However the popup came back (the host, or a direct activation), it is
    // open and answers the pointer again.
    m_Hiding = false;
    SetCatchesPointer(true);
}

engine::Animator* UIPopup::PlayingAnimator() {
    // Looked up again each time rather than trusted: a removed animator
    // must never be reached through a stale pointer.
    m_Anim = gameObject().GetComponent<engine::Animator>();
    if (m_Anim == nullptr || m_PopUpName == PopupName::PopupMainMenu || !m_Anim->enabled()) {
        return nullptr;
    }
    // A controller that cannot reach "End" would leave the popup on screen
    // for good: such a popup opens and closes at once instead.
    const auto& controller = m_Anim->controller();
    if (!controller || controller->FindState(kEndState) == nullptr) {
        return nullptr;
    }
    return m_Anim;
}

void UIPopup::OnShow(bool anim) {
    if (m_Hiding && gameObject().activeSelf()) {
        // Reopened while its closing still plays: start again from the
        // resting pose rather than let the closing switch it off.
        gameObject().SetActive(false);
    }
    gameObject().SetActive(true);
    m_Hiding = false;
    SetCatchesPointer(true);
    if (!anim) {
        return;
    }
    if (engine::Animator* animator = PlayingAnimator()) {
        animator->SetTrigger(kShowTrigger);
        // Into the opening's first pose now: waiting for the animator's own
        // tick would show the popup at rest for a frame before it fades in.
        animator->Tick(0.0f);
    }
}

void UIPopup::OnHide() {
    m_Hiding = true;
    SetCatchesPointer(false);
    if (engine::Animator* animator = PlayingAnimator()) {
        animator->SetTrigger(kHideTrigger);
        return;
    }
    Close();
}

void UIPopup::Update() {
    engine::Animator* animator = gameObject().GetComponent<engine::Animator>();
    if (animator != nullptr && animator->IsInState(kEndState)) {
        Close();
        return;
    }
    // The animator went away or was switched off mid-closing: finish now.
    if (m_Hiding && PlayingAnimator() == nullptr) {
        Close();
    }
}

void UIPopup::OnDestroy() {
    if (UICanvas* canvas = host()) {
        canvas->Forget(this);
    }
}

void UIPopup::Close() {
    if (UICanvas* owner = OpeningListOwner()) {
        owner->RemoveFromOpening(this);
    }
    m_Hiding = false;
    gameObject().SetActive(false);
}

UICanvas* UIPopup::OpeningListOwner() const {
    if (UICanvas* canvas = host()) {
        return canvas;
    }
    return PlayScene::Instance();
}

void UIPopup::SetCatchesPointer(bool catches) {
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        if (catches) {
            return; // nothing blocks it
        }
        group = &gameObject().AddComponent<engine::CanvasGroup>();
    }
    group->SetBlocksRaycasts(catches);
}

} // namespace spritz
