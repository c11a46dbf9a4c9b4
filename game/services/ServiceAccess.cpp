/*
 * Looks up the localization and ad singletons on each call and copes without them: the key stands
 * in for its text, and the interstitial request is dropped.
 */
#include "game/services/ServiceAccess.hpp"

#include "game/services/AdmobController.hpp"
#include "game/services/LocalizeManager.hpp"

namespace spritz {

std::string TextOf(const std::string& key) {
    LocalizeManager* text = LocalizeManager::Instance();
    return text != nullptr ? text->GetTextByID(key) : key;
}

void AskForInterstitial() {
    if (AdmobController* ads = AdmobController::Instance()) {
        ads->ShowInterstitial();
    }
}

} // namespace spritz
