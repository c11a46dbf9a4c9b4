#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/core/Singleton.hpp"

#include <functional>
#include <string>
#include <vector>

namespace spritz {

enum class EventCounterType { TIME = 0, FRAME = 1 };

struct EventCounter {
    EventCounterType m_Type = EventCounterType::TIME;
    int frameLeft = 0;
    float timeLeft = 0.0f;
    std::string eventName;
};

// Fires named events after a number of frames or seconds, and runs
// callbacks after a delay.
class EventWaiter : public engine::Behaviour, public Singleton<EventWaiter> {
  public:
    // Fires at this waiter's next tick (later in this frame if it has not ticked yet).
    void TriggerEventNextFrame(const std::string& eventName);
    // Fires once `time` seconds of frame time have passed, counted from the next tick.
    void TriggerEventAfterSeconds(const std::string& eventName, float time);
    void DoAfterSeconds(float secs, std::function<void()> action);

    std::vector<EventCounter> m_EventList;
    std::vector<EventCounter> m_ToAddEventList;

  protected:
    void Update() override;

  private:
    engine::Co coDoAfterSeconds(float secs, std::function<void()> action);
};

} // namespace spritz
