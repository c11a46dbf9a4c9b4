/*
 * Keeps two lists of popups: the ones Init collects from the direct children, and the ones now
 * open, oldest first. ShowPopup appends to the open list, HidePopup removes from it, and Update
 * sends the Escape key through CanBack to the popup opened last. Lookups find nothing until Init
 * has run. Both lists hold raw pointers, so a popup being destroyed has to leave them through
 * Forget.
 */
#include "game/ui/UICanvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Input.hpp"
#include "game/services/AdmobController.hpp"
#include "game/ui/UIPopup.hpp"

#include <algorithm>

namespace spritz {

void UICanvas::Init() {
    // Collecting again starts over, so a second Init never lists a popup twice.
    m_ListUIPopup.clear();
    for (engine::Transform* child : transform().children()) {
        if (auto* popup = child->gameObject().GetComponent<UIPopup>()) {
            // The link back lets the popup take itself off the lists when it closes or is
            // destroyed.
            popup->SetHost(this);
            m_ListUIPopup.push_back(popup);
        }
    }
}

UIPopup* UICanvas::GetPopup(PopupName name) const {
    const auto found = std::find_if(m_ListUIPopup.begin(), m_ListUIPopup.end(),
                                    [name](const UIPopup* popup) { return popup->m_PopUpName == name; });
    return found == m_ListUIPopup.end() ? nullptr : *found;
}

void UICanvas::ShowPopup(PopupName name, bool anim) {
    UIPopup* popup = GetPopup(name);
    if (popup == nullptr) {
        engine::Log::Warning("UICanvas: no popup {} on this canvas; not shown", ToString(name));
        return;
    }
    // A popup still playing its closing has already left the open list, so it passes this test and
    // OnShow starts it again.
    if (IsOpen(name)) {
        return;
    }
    popup->OnShow(anim);
    m_ListPopupOpening.push_back(popup);
}

void UICanvas::HidePopup(PopupName name) {
    UIPopup* popup = GetPopup(name);
    if (popup == nullptr) {
        engine::Log::Warning("UICanvas: no popup {} on this canvas; not hidden", ToString(name));
        return;
    }
    // Not on screen, or already closing: a second close would restart the
    // closing animation and run the close actions twice.
    if (!popup->gameObject().activeInHierarchy() || popup->isHiding()) {
        return;
    }
    // Removed before the closing plays, so Escape acts on the popup below at once.
    RemoveFromOpening(popup);
    popup->OnHide();
    // Run in order of registration as the closing starts, not when its animation ends. A popup
    // that switches itself off without HidePopup runs none.
    for (const auto& [hidden, action] : m_HiddenActions) {
        if (hidden == name) {
            action();
        }
    }
}

void UICanvas::WhenHidden(PopupName name, std::function<void()> action) {
    m_HiddenActions.emplace_back(name, std::move(action));
}

// With PopupIngame on top, Escape opens PopupPause and returns false, so PopupIngame stays open
// beneath it; the next Escape finds PopupPause, falls to the default and closes it.
bool UICanvas::CanBack(PopupName name) {
    switch (name) {
    case PopupName::PopupResult:
    case PopupName::PopupOpenBox:
    case PopupName::PopupInventoryPreview:
    case PopupName::PopupGift:
    case PopupName::PopupUpgradeSpray:
        return false;
    case PopupName::PopupMainMenu:
        ShowPopup(PopupName::PopupSetting, true);
        return false;
    case PopupName::PopupIngame:
        ShowPopup(PopupName::PopupPause, true);
        return false;
    default:
        return true;
    }
}

// Does nothing for a popup not on the list, so HidePopup and the popup's own Close may both call
// it.
void UICanvas::RemoveFromOpening(UIPopup* popup) {
    std::erase(m_ListPopupOpening, popup);
}

void UICanvas::Forget(UIPopup* popup) {
    RemoveFromOpening(popup);
    std::erase(m_ListUIPopup, popup);
}

bool UICanvas::IsOpen(PopupName name) const {
    return std::any_of(m_ListPopupOpening.begin(), m_ListPopupOpening.end(),
                       [name](const UIPopup* popup) { return popup->m_PopUpName == name; });
}

UIPopup* UICanvas::TopPopup() const {
    return m_ListPopupOpening.empty() ? nullptr : m_ListPopupOpening.back();
}

void UICanvas::Update() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
        return;
    }
    // An ad on screen, or the cover over one on its way, is the ad's to close.
    if (const AdmobController* ads = AdmobController::Instance(); ads != nullptr && ads->HoldsScreen()) {
        return;
    }
    UIPopup* top = TopPopup();
    if (top == nullptr) {
        return;
    }
    const PopupName name = top->m_PopUpName;
    if (CanBack(name)) {
        HidePopup(name);
    }
}

} // namespace spritz
