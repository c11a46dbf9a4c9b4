/*
 * Decides how one tile of the daily popup looks and what a tap on it does, by comparing its
 * zero-based id with the daily manager's current collection. Lower ids are finished, the equal id
 * is open or waiting, higher ids are still to come. Look() holds that decision, and both Answers()
 * and OnClick() ask it whether the current tile is playable, so the three have to change together.
 */
#include "game/meta/DailyItem.hpp"

#include "game/core/GameAccess.hpp"
#include "game/core/GameManager.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/services/LocalizeManager.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/ui/UIAccess.hpp"

namespace spritz {

namespace {
// Close type of the preview of a finished daily collection.
constexpr int kCloseDailyTile = 3;

std::string CurrentLanguage() {
    const LocalizeManager* text = LocalizeManager::Instance();
    return text != nullptr ? text->m_CurrentLanguage : std::string{};
}
} // namespace

// Day 3 with the text "Day" gives "Day3"; for JP and KR the number comes first, and for CNS and
// CNT dayText is ignored.
std::string DayLabel(int day, std::string_view language, const std::string& dayText) {
    const std::string number = std::to_string(day);
    if (language == "CNS" || language == "CNT") {
        return "第" + number + "天";
    }
    if (language == "JP" || language == "KR") {
        return number + dayText;
    }
    return dayText + number;
}

TileLook DailyItem::Look() const {
    const DailyManager* daily = DailyManager::Instance();
    if (daily == nullptr) {
        return {};
    }
    const int current = daily->m_CurrentDaily;
    if (m_Id < current) {
        TileLook done = ProgressLook(1.0f);
        done.text = "100%";
        return done;
    }
    // While the manager waits, the current collection also stays locked and shows its day, counted
    // from 1: id 0 is day 1.
    if (m_Id > current || daily->m_Waiting) {
        TileLook later;
        later.text = DayLabel(m_Id + 1, CurrentLanguage(), TextOf("ID_DAY"));
        return later;
    }
    TileLook open = ProgressLook(daily->GetProgress());
    open.playable = daily->IsPlayable();
    return open;
}

bool DailyItem::Answers() const {
    const DailyManager* daily = DailyManager::Instance();
    return daily != nullptr &&
           ((m_Id == daily->m_CurrentDaily && Look().playable) || m_Id < daily->m_CurrentDaily);
}

void DailyItem::OnClick() {
    DailyManager* daily = DailyManager::Instance();
    if (daily == nullptr) {
        return;
    }
    if (m_Id == daily->m_CurrentDaily && Look().playable) {
        // Checked before the popups close, so a tap during a pending win leaves everything as it
        // is.
        if (IsWinPending()) {
            return;
        }
        ClosePopup(PopupName::PopupResult);
        ClosePopup(PopupName::PopupDaily);
        // The stored level, not the one on screen: between a win and "Next"
        // the level just won must not be played again.
        daily->m_CurrentDailyLevel = daily->StoredLevel();
        if (GameManager* game = GameManager::Instance()) {
            game->LoadDailyLevel(m_Id, daily->m_CurrentDailyLevel);
        }
    } else if (m_Id < daily->m_CurrentDaily) {
        OpenCollectionPreview(m_Id, kCloseDailyTile, PreviewKind::Daily);
    }
}

} // namespace spritz
