#include "game/ui/EventManager.hpp"

#include <algorithm>

namespace spritz {

EventListener MakeListener(std::function<void()> callback) {
    return std::make_shared<const std::function<void()>>(std::move(callback));
}

void EventManager::StartListening(const std::string& eventName, const EventListener& listener) {
    if (EventManager* manager = Instance(); manager != nullptr && listener) {
        manager->eventDictionary[eventName].push_back(listener);
    }
}

void EventManager::StopListening(const std::string& eventName, const EventListener& listener) {
    // During teardown the manager may already be gone: nothing to do then.
    EventManager* manager = Instance();
    if (manager == nullptr) {
        return;
    }
    auto& dictionary = manager->eventDictionary;
    auto event = dictionary.find(eventName);
    if (event == dictionary.end()) {
        return;
    }
    auto& listeners = event->second;
    if (auto it = std::find(listeners.begin(), listeners.end(), listener); it != listeners.end()) {
        listeners.erase(it);
    }
}

void EventManager::TriggerEvent(const std::string& eventName) {
    EventManager* manager = Instance();
    if (manager == nullptr) {
        return;
    }
    auto event = manager->eventDictionary.find(eventName);
    if (event == manager->eventDictionary.end()) {
        return;
    }
    // Listeners may subscribe or unsubscribe while we call them: call the
    // list as it was when the event fired.
    const auto listeners = event->second;
    for (const auto& listener : listeners) {
        (*listener)();
    }
}

} // namespace spritz
