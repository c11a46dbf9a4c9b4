/*
 * Picks the HUD button that leads to a timed level, daily before holiday, and gives the centre of
 * its rectangle on screen, asking both managers afresh on each call.
 */
#include "game/autoplay/TimedEntry.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayManager.hpp"

namespace spritz {

namespace {

std::optional<engine::Vec2> CentreOf(engine::GameObject* button) {
    if (button == nullptr || !button->activeInHierarchy()) {
        return std::nullopt;
    }
    return engine::RectOf(*button).ScreenRect().center();
}

} // namespace

std::optional<engine::Vec2> PlayableTimedEntry() {
    if (const DailyManager* daily = DailyManager::Instance(); daily != nullptr && daily->IsPlayable()) {
        // A playable daily level whose button is missing or hidden does not end the search; the
        // holiday button still gets its turn.
        if (auto at = CentreOf(daily->m_ButtonDaily)) {
            return at;
        }
    }
    if (const HolidayManager* holiday = HolidayManager::Instance(); holiday != nullptr && holiday->IsNoti()) {
        return CentreOf(holiday->m_ButtonHoliday);
    }
    return std::nullopt;
}

} // namespace spritz
