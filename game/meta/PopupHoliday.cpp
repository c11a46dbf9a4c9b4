/*
 * Refreshes the holiday tiles and the hand whenever the popup is enabled.
 */
#include "game/meta/PopupHoliday.hpp"

#include "game/meta/HolidayItem.hpp"

namespace spritz {

void PopupHoliday::OnEnable() {
    Refresh();
}

void PopupHoliday::Refresh() {
    RefreshTiles(m_Items, m_Hand);
}

} // namespace spritz
