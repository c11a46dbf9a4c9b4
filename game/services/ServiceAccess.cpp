/*
 * Lets callers use the text and ad services without checking that they exist: each call looks up
 * the live instance and has a fallback.
 */
#include "game/services/ServiceAccess.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/LocalizeManager.hpp"
#include "game/services/LocalizeText.hpp"

namespace spritz {

std::string TextOf(const std::string& key) {
    LocalizeManager* text = LocalizeManager::Instance();
    return text != nullptr ? text->GetTextByID(key) : key;
}

void ShowText(engine::Text* label, const std::string& key) {
    if (label == nullptr) {
        return;
    }
    // Without the new key, the component's next refresh would bring back the old text.
    if (auto* localized = label->gameObject().GetComponent<LocalizeText>()) {
        localized->m_TextID = key;
    }
    label->SetText(TextOf(key));
}

void AskForInterstitial() {
    if (AdmobController* ads = AdmobController::Instance()) {
        ads->ShowInterstitial();
    }
}

} // namespace spritz
