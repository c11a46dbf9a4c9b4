#include "game/ui/EventManager.hpp"

#include "engine/core/Scene.hpp"

#include <algorithm>

namespace spritz {

EventListener MakeListener(std::function<void()> callback) {
    return std::make_shared<const std::function<void()>>(std::move(callback));
}

std::weak_ptr<engine::Component>& EventManager::Cached() {
    static std::weak_ptr<engine::Component> cached;
    return cached;
}

EventManager* EventManager::instance() {
    auto cached = Cached().lock();
    if (cached && !cached->isDestroyed()) {
        return static_cast<EventManager*>(cached.get());
    }
    engine::Scene* scene = engine::Scene::Active();
    EventManager* found = scene != nullptr ? scene->FindObjectOfType<EventManager>() : nullptr;
    Cached() = found != nullptr ? found->weak_from_this() : std::weak_ptr<engine::Component>{};
    return found;
}

void EventManager::StartListening(const std::string& eventName, const EventListener& listener) {
    if (EventManager* manager = instance(); manager != nullptr && listener) {
        manager->eventDictionary[eventName].push_back(listener);
    }
}

void EventManager::StopListening(const std::string& eventName, const EventListener& listener) {
    // During teardown the manager may already be gone: nothing to do then.
    auto cached = Cached().lock();
    if (!cached || cached->isDestroyed()) {
        return;
    }
    auto& dictionary = static_cast<EventManager*>(cached.get())->eventDictionary;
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
    EventManager* manager = instance();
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
