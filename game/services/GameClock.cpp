/*
 * Adds the unscaled seconds elapsed since StartAt to the given start time, or reads the device's
 * clock if StartAt was not called.
 */
#include "game/services/GameClock.hpp"

#include "engine/core/Time.hpp"

namespace spritz {

void GameClock::StartAt(WallClock::time_point localStart) {
    m_Start = localStart;
    m_StartSeconds = MonotonicSeconds();
}

WallClock::time_point GameClock::LocalNow() const {
    if (!m_Start) {
        return WallClock::now();
    }
    // Started at 23:59:50, a reading 15 seconds later gives 00:00:05 of the next day.
    const std::chrono::duration<double> since(MonotonicSeconds() - m_StartSeconds);
    return *m_Start + std::chrono::duration_cast<WallClock::duration>(since);
}

double GameClock::MonotonicSeconds() const {
    return static_cast<double>(engine::Time::UnscaledTimeSinceStart());
}

WallClock::time_point LocalNow() {
    const GameClock* clock = GameClock::Instance();
    return clock != nullptr ? clock->LocalNow() : WallClock::now();
}

} // namespace spritz
