/*
 * Finds the label beside it on Awake and, when Start runs in another language than English,
 * restyles it through ApplyLanguageFont.
 */
#include "game/services/LocalizeFont.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/LocalizeLabel.hpp"
#include "game/services/LocalizeManager.hpp"

namespace spritz {

void LocalizeFont::Awake() {
    myText = gameObject().GetComponent<engine::Text>();
    if (myText == nullptr) {
        engine::Log::Warning("localization: \"{}\" has a LocalizeFont but no label", gameObject().name());
        return;
    }
    // Later sizes are derived from this one, not from the label's present size, so repeated calls
    // do not add up the reductions.
    fontSizeStart = myText->fontSize();
}

void LocalizeFont::Start() {
    const LocalizeManager* manager = LocalizeManager::Instance();
    if (manager != nullptr && !manager->IsEnglish()) {
        OnLanguageChange();
    }
}

void LocalizeFont::OnLanguageChange() {
    const LocalizeManager* manager = LocalizeManager::Instance();
    if (myText == nullptr || manager == nullptr) {
        return;
    }
    const LocalizeFontSize sizes{changeFontSize, reduceFontCNT, reduceFontJP, reduceFontKR};
    // Passing true lets a call made in English set the English font as well.
    ApplyLanguageFont(*myText, sizes, fontSizeStart, manager->m_CurrentLanguage, manager->GetFont(),
                      /*changeFontInEnglish=*/true);
}

} // namespace spritz
