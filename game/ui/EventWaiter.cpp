/*
 * Counts pending events down once per Update and fires the due ones through EventManager. Requests
 * wait in a second list until the next Update takes them over; delayed callbacks run apart from
 * this, as coroutines.
 */
#include "game/ui/EventWaiter.hpp"

#include "engine/core/Time.hpp"
#include "game/ui/EventManager.hpp"

namespace spritz {

void EventWaiter::TriggerEventNextFrame(const std::string& eventName) {
    m_ToAddEventList.push_back({EventCounterType::FRAME, 1, 0.0f, eventName});
}

void EventWaiter::TriggerEventAfterSeconds(const std::string& eventName, float time) {
    m_ToAddEventList.push_back({EventCounterType::TIME, 0, time, eventName});
}

void EventWaiter::DoAfterSeconds(float secs, std::function<void()> action) {
    StartCoroutine(coDoAfterSeconds(secs, std::move(action)));
}

// The action is taken by value so it lives in the coroutine's frame; a reference could dangle
// during the wait.
engine::Co EventWaiter::coDoAfterSeconds(float secs, std::function<void()> action) {
    co_await engine::Wait::Seconds(secs);
    if (action) {
        action();
    }
}

void EventWaiter::Update() {
    m_EventList.insert(m_EventList.end(), m_ToAddEventList.begin(), m_ToAddEventList.end());
    m_ToAddEventList.clear();

    // Listeners that request more events add to m_ToAddEventList, never to
    // the list being walked, so the walk stays valid.
    std::size_t i = 0;
    while (i < m_EventList.size()) {
        EventCounter& counter = m_EventList[i];
        bool due = false;
        if (counter.m_Type == EventCounterType::FRAME) {
            // Tested before the decrement: a request stored with 1 fires on the first Update that
            // counts it.
            due = counter.frameLeft-- == 1;
        } else {
            counter.timeLeft -= engine::Time::DeltaTime();
            due = counter.timeLeft <= 0.0f;
        }
        if (!due) {
            ++i;
            continue;
        }
        // Copied because the erase invalidates counter. The index stays, as the next entry moves
        // into this slot.
        const std::string name = counter.eventName;
        m_EventList.erase(m_EventList.begin() + static_cast<std::ptrdiff_t>(i));
        EventManager::TriggerEvent(name);
    }
}

} // namespace spritz
