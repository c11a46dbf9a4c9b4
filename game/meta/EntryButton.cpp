/*
 * Re-reads the button's state on enable and again at each update through the subclass's
 * UpdateStatus, so the look follows changes without notifications; ShowLive applies one answer to
 * bounce, badge and hand together.
 */
#include "game/meta/EntryButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Animator.hpp"

namespace spritz {

void EntryButton::OnEnable() {
    UpdateStatus();
}

void EntryButton::Update() {
    UpdateStatus();
}

bool EntryButton::IsBadgeShown() const {
    return m_Noti != nullptr && m_Noti->activeSelf();
}

void EntryButton::ShowLive(bool live, bool withHand) {
    if (m_Anim != nullptr) {
        m_Anim->SetEnabled(live);
    }
    if (m_Noti != nullptr) {
        m_Noti->SetActive(live);
    }
    // The hand needs both flags: a button that is not live hides it even when withHand is true.
    if (m_Hand != nullptr) {
        m_Hand->SetActive(live && withHand);
    }
}

} // namespace spritz
