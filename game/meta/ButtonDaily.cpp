/*
 * Picks one of three faces for the entry button from the daily manager's state, leaving the button
 * as it is when there is no manager. The countdown shown is text the manager prepares in its own
 * update.
 */
#include "game/meta/ButtonDaily.hpp"

#include "engine/ui/Text.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/services/ServiceAccess.hpp"

namespace spritz {

void ButtonDaily::UpdateStatus() {
    const DailyManager* daily = DailyManager::Instance();
    if (daily == nullptr) {
        return;
    }
    std::string text;
    if (daily->m_Waiting) {
        ShowLive(false, false);
        text = daily->GetCountDownText();
    } else if (daily->m_CurrentDaily < GlobalConfig::MAX_DAILY) {
        ShowLive(true, true);
        text = TextOf("ID_PLAY_NOW");
    } else {
        ShowLive(false, false);
        text = TextOf("ID_COMPLETED");
    }
    if (m_Text != nullptr) {
        m_Text->SetText(text);
    }
}

} // namespace spritz
