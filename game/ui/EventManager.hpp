#pragma once

#include "engine/core/Component.hpp"
#include "game/core/Singleton.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace spritz {

// A listener is a shared callback: its identity (the pointer) is what
// StopListening compares, so keep the listener you subscribed.
using EventListener = std::shared_ptr<const std::function<void()>>;

EventListener MakeListener(std::function<void()> callback);

// A bus of named, parameterless events ("LanguageChanged").
class EventManager : public engine::Component, public Singleton<EventManager> {
  public:
    // Adds a listener; the same listener added twice is called twice.
    static void StartListening(const std::string& eventName, const EventListener& listener);
    // Removes one registration of the listener.
    static void StopListening(const std::string& eventName, const EventListener& listener);
    // Calls the listeners of the event now, in subscription order.
    static void TriggerEvent(const std::string& eventName);

    std::map<std::string, std::vector<EventListener>> eventDictionary;
};

} // namespace spritz
