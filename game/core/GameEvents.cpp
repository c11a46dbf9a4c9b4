/*
 * Builds event names and hands them to engine::Analytics, with the event's row in kGameEvents
 * deciding what a call may carry. Each SendGameEvent overload stands for one kind of value (none,
 * number or text), and Fits compares that kind and the count of numbers with the row before
 * anything is sent. No state is kept between calls, so they need no order.
 */
#include "game/core/GameEvents.hpp"

#include "engine/core/Log.hpp"

#include <string>

namespace spritz {
namespace {

constexpr bool InEnumOrder() {
    for (std::size_t index = 0; index < kGameEvents.size(); ++index) {
        if (static_cast<std::size_t>(kGameEvents[index].event) != index) {
            return false;
        }
    }
    return true;
}
// SpecOf indexes the table by the enum's value, so a row out of place would send one event under
// another's name; this stops the build instead.
static_assert(InEnumOrder(), "kGameEvents lists the events in the order of GameEvent");

bool Fits(const GameEventSpec& spec, std::size_t numbers, GameEventValue value) {
    if (numbers == static_cast<std::size_t>(spec.numbers) && value == spec.value) {
        return true;
    }
    engine::Log::Error("analytics: {} takes {} numbers and {} a value; the call gave {} and {}: not sent",
                       spec.name, spec.numbers, spec.value == GameEventValue::None ? "not" : "one", numbers,
                       value == GameEventValue::None ? "none" : "one");
    return false;
}

} // namespace

std::string GameEventName(GameEvent event, std::initializer_list<int> numbers) {
    std::string name(SpecOf(event).name);
    // PlayDaily with {1, 2} grows from play_daily to play_daily_1 and then play_daily_1_2; an
    // empty list leaves the bare name.
    for (const int number : numbers) {
        name += '_';
        name += std::to_string(number);
    }
    return name;
}

void SendGameEvent(GameEvent event, std::initializer_list<int> numbers) {
    if (Fits(SpecOf(event), numbers.size(), GameEventValue::None)) {
        engine::Analytics::LogEvent(GameEventName(event, numbers));
    }
}

void SendGameEvent(GameEvent event, std::initializer_list<int> numbers, std::int64_t value) {
    const GameEventSpec& spec = SpecOf(event);
    if (Fits(spec, numbers.size(), GameEventValue::Number)) {
        engine::Analytics::LogEvent(GameEventName(event, numbers), spec.parameter, value);
    }
}

void SendGameEvent(GameEvent event, std::initializer_list<int> numbers, std::string_view value) {
    const GameEventSpec& spec = SpecOf(event);
    if (Fits(spec, numbers.size(), GameEventValue::Text)) {
        engine::Analytics::LogEvent(GameEventName(event, numbers), spec.parameter, value);
    }
}

} // namespace spritz
