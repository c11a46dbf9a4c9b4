/*
 * Turns the badge on while a holiday manager exists and its IsNoti holds.
 */
#include "game/meta/ButtonHoliday.hpp"

#include "game/meta/HolidayManager.hpp"

namespace spritz {

void ButtonHoliday::UpdateStatus() {
    const HolidayManager* holiday = HolidayManager::Instance();
    ShowLive(holiday != nullptr && holiday->IsNoti(), false);
}

} // namespace spritz
