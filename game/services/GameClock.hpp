#pragma once

#include "engine/core/Component.hpp"
#include "game/core/Singleton.hpp"
#include "game/services/LocalDateTime.hpp"

#include <optional>

namespace spritz {

// The game's one clock. The local date-time drives the daily lock and its
// countdown; the seconds that only go forward drive ad pacing, so a wall
// clock set back cannot hold the next interstitial back.
//
// Started at a given local time (--clock, and every headless run), the local
// time runs on with the frame clock, so a simulated run crosses midnight in
// simulated time; otherwise it is the device's wall clock.
class GameClock : public engine::Component, public Singleton<GameClock> {
  public:
    void StartAt(WallClock::time_point localStart);
    WallClock::time_point LocalNow() const;
    double MonotonicSeconds() const;

  private:
    std::optional<WallClock::time_point> m_Start;
    double m_StartSeconds = 0.0;
};

// The scene's clock, or the device's wall clock without one.
WallClock::time_point LocalNow();

} // namespace spritz
