/*
 * Checks, stamps and hands out the game's analytics events. Each LogEvent validates the names,
 * builds an event with MakeEvent and passes it to Dispatch, which logs it and sends it to the
 * client and then the recorder. The receivers and the clock sit in one record shared by all
 * threads and guarded by its mutex. The lock is held only to read or replace them, not while a
 * clock or receiver runs.
 */
#include "engine/sdk/Analytics.hpp"

#include "engine/core/Log.hpp"

#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Receivers {
    std::mutex mutex;
    std::shared_ptr<AnalyticsSink> client;
    std::shared_ptr<AnalyticsSink> recorder;
    Analytics::Clock clock;
};

// Built on first use, which C++ makes thread-safe, so calls during static initialisation work too.
Receivers& State() {
    static Receivers receivers;
    return receivers;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Names come from code, but a bad one must not reach a log line unbounded.
std::string Shown(std::string_view name) {
    // Counted in bytes: a name of 100 is shown as its first 60 plus "...", 63 in all.
    constexpr std::size_t kShown = 60;
    return name.size() <= kShown ? std::string(name) : std::string(name.substr(0, kShown)) + "...";
}

// hasParameter tells an event without a parameter from one whose parameter name is empty; the
// latter is refused.
bool CheckNames(std::string_view name, std::string_view parameter, bool hasParameter) {
    if (!Analytics::IsValidName(name)) {
        Log::Warning(
            "analytics: event name \"{}\" is not 1-{} letters, digits or underscores starting with a "
            "letter; not sent",
            Shown(name), Analytics::kMaxNameLength);
        return false;
    }
    if (hasParameter && !Analytics::IsValidName(parameter)) {
        // The event name needs no shortening here, as it has passed the check above and so has at
        // most kMaxNameLength characters.
        Log::Warning("analytics: parameter name \"{}\" of event \"{}\" is not a valid name; not sent",
                     Shown(parameter), name);
        return false;
    }
    return true;
}

AnalyticsEvent MakeEvent(std::string_view name) {
    Analytics::Clock clock;
    {
        std::lock_guard lock(State().mutex);
        // Copied so that it can be called after the lock is released; a clock that itself used
        // Analytics would otherwise block on the mutex.
        clock = State().clock;
    }
    AnalyticsEvent event;
    event.name = std::string(name);
    event.time = clock ? clock() : std::chrono::system_clock::now();
    return event;
}

// Gives "=7" for the number 7, and an empty text for an event without a value, so the log line
// ends after the name.
std::string ValueText(const AnalyticsEvent& event) {
    if (!event.value) {
        return {};
    }
    // Appended to a string of its own: GCC 12 at -O3 misreads "=" + a temporary as overlapping copies.
    std::string text = "=";
    if (const auto* number = std::get_if<std::int64_t>(&*event.value)) {
        text += std::to_string(*number);
    } else {
        text += std::get<std::string>(*event.value);
    }
    return text;
}

} // namespace

// Compares against ASCII ranges, so the locale has no say and any byte of a UTF-8 accented letter
// is refused. "level_2" passes; "2nd_level", "_level" and a name of 41 characters don't.
bool Analytics::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || !IsAsciiLetter(name.front())) {
        return false;
    }
    for (const char c : name) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') {
            return false;
        }
    }
    return true;
}

void Analytics::LogEvent(std::string_view name) {
    if (CheckNames(name, {}, false)) {
        Dispatch(MakeEvent(name));
    }
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
    if (CheckNames(name, parameter, true)) {
        AnalyticsEvent event = MakeEvent(name);
        event.parameter = std::string(parameter);
        event.value = value;
        Dispatch(std::move(event));
    }
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    if (CheckNames(name, parameter, true)) {
        AnalyticsEvent event = MakeEvent(name);
        event.parameter = std::string(parameter);
        // The event owns copies of its texts, so the caller's views need only last for the call.
        event.value = std::string(value);
        Dispatch(std::move(event));
    }
}

void Analytics::LogAppOpen() {
    LogEvent(kAppOpenEvent);
}

void Analytics::SetClient(std::shared_ptr<AnalyticsSink> client) {
    std::lock_guard lock(State().mutex);
    State().client = std::move(client);
}

std::shared_ptr<AnalyticsSink> Analytics::Client() {
    std::lock_guard lock(State().mutex);
    return State().client;
}

void Analytics::SetRecorder(std::shared_ptr<AnalyticsSink> recorder) {
    std::lock_guard lock(State().mutex);
    State().recorder = std::move(recorder);
}

void Analytics::SetClock(Clock clock) {
    std::lock_guard lock(State().mutex);
    State().clock = std::move(clock);
}

// Expects names that are already checked. LogEvent("level_end", "level", 7) logs "analytics: event
// level_end level=7".
void Analytics::Dispatch(AnalyticsEvent event) {
    std::shared_ptr<AnalyticsSink> client;
    std::shared_ptr<AnalyticsSink> recorder;
    {
        std::lock_guard lock(State().mutex);
        // These copies keep both receivers alive until the sends are done, even if another thread
        // replaces them meanwhile. A receiver just removed may therefore still get this event.
        client = State().client;
        recorder = State().recorder;
    }
    // The player's own record of what was sent, next to the file the
    // uploader empties once the studio has it.
    Log::Info("analytics: event {}{}{}{}", event.name, event.parameter.empty() ? "" : " ", event.parameter,
              ValueText(event));
    // Outside the lock: a receiver may take its own locks or log.
    if (client) {
        client->Send(event);
    }
    if (recorder) {
        recorder->Send(event);
    }
}

} // namespace engine
