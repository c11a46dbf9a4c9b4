/*
 * Awake looks up the label beside this component and records its font size, then Start runs the
 * first OnLanguageChange. Later calls repeat that step with the recorded size, not the size the
 * label has by then.
 */
#include "game/services/LocalizeText.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/LocalizeLabel.hpp"
#include "game/services/LocalizeManager.hpp"

namespace spritz {

void LocalizeText::Awake() {
    myText = gameObject().GetComponent<engine::Text>();
    if (myText == nullptr) {
        engine::Log::Warning("localization: \"{}\" has a LocalizeText ({}) but no label", gameObject().name(),
                             m_TextID);
        return;
    }
    fontSizeStart = myText->fontSize();
}

void LocalizeText::Start() {
    OnLanguageChange();
}

void LocalizeText::OnLanguageChange() {
    const LocalizeManager* manager = LocalizeManager::Instance();
    // The label is null here when Awake found none; with either pointer missing, nothing is
    // changed.
    if (myText == nullptr || manager == nullptr) {
        return;
    }
    const LocalizeFontSize sizes{changeFontSize, reduceFontCNT, reduceFontJP, reduceFontKR};
    ApplyLanguageFont(*myText, sizes, fontSizeStart, manager->m_CurrentLanguage, manager->GetFont(),
                      m_ChangeENFont);
    myText->SetText(manager->GetTextByID(m_TextID));
}

} // namespace spritz
