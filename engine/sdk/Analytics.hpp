#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One analytics event as the game sent it: a name, at most one parameter and
// the wall-clock time of the call.
struct AnalyticsEvent {
    using Value = std::variant<std::int64_t, std::string>;

    std::string name;
    std::string parameter; // empty when the event has none
    std::optional<Value> value;
    std::chrono::system_clock::time_point time;

    bool operator==(const AnalyticsEvent& other) const {
        return name == other.name && parameter == other.parameter && value == other.value;
    }
};

// A receiver of accepted events (the file-and-upload client, a test recorder).
// Send may be called from any thread; implementations lock what they share.
class AnalyticsSink {
  public:
    AnalyticsSink() = default;
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
};

// The game's analytics calls. Event and parameter names must be 1-40
// characters of letters, digits and underscores, starting with a letter; a
// call with a bad name is logged and sent nowhere. Accepted events go to the
// installed client and to the recorder (either may be absent: then the event
// is only written to the debug level of the log).
class Analytics {
  public:
    // The name the analytics service gives the predefined app-open event.
    static constexpr std::string_view kAppOpenEvent = "app_open";
    static constexpr std::size_t kMaxNameLength = 40;

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
    static void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
    static void LogAppOpen();

    static bool IsValidName(std::string_view name);

    // The client that keeps and uploads events; null removes it.
    static void SetClient(std::shared_ptr<AnalyticsSink> client);
    static std::shared_ptr<AnalyticsSink> Client();
    // A second receiver for tests (see RecordingAnalytics); null removes it.
    static void SetRecorder(std::shared_ptr<AnalyticsSink> recorder);
    // Where events take their time from: the game's clock, which a simulated
    // run starts on another day; empty: the system clock.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static void SetClock(Clock clock);

  private:
    static void Dispatch(AnalyticsEvent event);
};

} // namespace engine
