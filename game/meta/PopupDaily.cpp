/*
 * Refreshes the tiles, the hand and the countdown line when the popup is enabled and again on
 * every Update. Both paths go through Refresh, so an opened popup and a ticking one show their
 * state the same way. Without a countdown text or a daily manager the line is left as it is.
 */
#include "game/meta/PopupDaily.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/meta/DailyItem.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/services/LocalizeManager.hpp"
#include "game/services/ServiceAccess.hpp"

namespace spritz {

void PopupDaily::OnEnable() {
    Refresh();
    const LocalizeManager* text = LocalizeManager::Instance();
    if (m_TextCountdown != nullptr && text != nullptr && (text->IsJP() || text->IsKR())) {
        m_TextCountdown->SetAlignment(engine::Text::Anchor::MiddleCenter);
        engine::RectTransform& rect = m_TextCountdown->rectTransform();
        rect.SetAnchoredPosition({0.0f, rect.anchoredPosition().y});
    }
}

void PopupDaily::Update() {
    // The countdown ticks, and its end opens a tile while the popup is up.
    Refresh();
}

void PopupDaily::Refresh() {
    RefreshTiles(m_Items, m_Hand);
    RefreshText();
}

void PopupDaily::RefreshText() {
    const DailyManager* daily = DailyManager::Instance();
    if (m_TextCountdown == nullptr || daily == nullptr) {
        return;
    }
    // Waiting is tested first, so the countdown wins even when m_CurrentDaily has already reached
    // MAX_DAILY.
    if (daily->m_Waiting) {
        m_TextCountdown->SetText(TextOf("ID_NEW_COLLECTION_COME_IN") + daily->GetCountDownText());
    } else if (daily->m_CurrentDaily < GlobalConfig::MAX_DAILY) {
        m_TextCountdown->SetText(TextOf("ID_NEW_COLLECTION_ARE_AVAILABLE"));
    } else {
        m_TextCountdown->SetText(TextOf("ID_COMPLETED"));
    }
}

} // namespace spritz
