#include "game/meta/PopupDaily.hpp"

#include "engine/ui/Text.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/services/ServiceAccess.hpp"

namespace spritz {

void PopupDaily::OnEnable() {
    Refresh();
}

void PopupDaily::Update() {
    Refresh();
}

void PopupDaily::Refresh() {
    const DailyManager* daily = DailyManager::Instance();
    if (m_TextCountdown == nullptr || daily == nullptr) {
        return;
    }
    if (daily->m_Waiting) {
        m_TextCountdown->SetText(TextOf("ID_NEW_COLLECTION_COME_IN") + daily->GetCountDownText());
    } else if (daily->m_CurrentDaily < GlobalConfig::MAX_DAILY) {
        m_TextCountdown->SetText(TextOf("ID_NEW_COLLECTION_ARE_AVAILABLE"));
    } else {
        m_TextCountdown->SetText(TextOf("ID_COMPLETED"));
    }
}

} // namespace spritz
