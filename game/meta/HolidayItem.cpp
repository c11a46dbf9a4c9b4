#include "game/meta/HolidayItem.hpp"

#include "game/core/GameAccess.hpp"
#include "game/core/GameManager.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/ui/UIAccess.hpp"

namespace spritz {

namespace {
// Close type of the preview of a finished holiday collection.
constexpr int kCloseHolidayTile = 5;
} // namespace

TileLook HolidayItem::Look() const {
    const HolidayManager* holiday = HolidayManager::Instance();
    if (holiday == nullptr || m_Id > holiday->m_CurrentHoliday) {
        return {};
    }
    if (m_Id < holiday->m_CurrentHoliday) {
        TileLook done = ProgressLook(1.0f);
        done.text = "100%";
        return done;
    }
    TileLook open = ProgressLook(holiday->GetProgress());
    open.playable = holiday->HasLevelLeft(m_Id);
    return open;
}

bool HolidayItem::Answers() const {
    const HolidayManager* holiday = HolidayManager::Instance();
    return holiday != nullptr && (Look().playable || m_Id < holiday->m_CurrentHoliday);
}

void HolidayItem::OnClick() {
    HolidayManager* holiday = HolidayManager::Instance();
    if (holiday == nullptr) {
        return;
    }
    if (Look().playable) {
        if (IsWinPending()) {
            return;
        }
        ClosePopup(PopupName::PopupResult);
        ClosePopup(PopupName::PopupHoliday);
        // The stored level: between a win and "Next" the level just won is not played again.
        holiday->m_CurrentHolidayevel = holiday->StoredLevel();
        if (holiday->HasLevelLeft(m_Id)) {
            if (GameManager* game = GameManager::Instance()) {
                game->LoadHolidayLevel(m_Id, holiday->m_CurrentHolidayevel);
            }
        }
    } else if (m_Id < holiday->m_CurrentHoliday) {
        // Only a collection the player finished; a later one has nothing to show yet.
        OpenCollectionPreview(m_Id, kCloseHolidayTile, PreviewKind::Holiday);
    }
}

} // namespace spritz
