#include "game/meta/EntryButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/GameAccess.hpp"

namespace spritz {

void EntryButton::OnEnable() {
    UpdateStatus();
}

void EntryButton::Update() {
    UpdateStatus();
    // Between a win and its result the collections wait: entering one then
    // would drop the result, and with it the win's completion and reward.
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        button->SetInteractable(!IsWinPending());
    }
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
