#pragma once

#include <string>
#include <string_view>

namespace engine {

// How the usage-analytics service is set up when it starts.
struct UsageAnalyticsOptions {
    bool crashReporting = false;
    bool logging = false;
    int logLevel = 2; // 2 = verbose
    bool messaging = false;
};

// Our stand-in for the usage-analytics SDK: it checks the API key (20
// upper-case letters and digits), notes the session start and sends nothing.
// The key is never logged in full.
class UsageAnalytics {
  public:
    // False, with a log line, for an empty or malformed key.
    static bool Start(std::string_view apiKey, const UsageAnalyticsOptions& options);
    static bool IsStarted();
    static UsageAnalyticsOptions StartedOptions();
    static bool IsValidKey(std::string_view apiKey);
    // Forgets the session (tests).
    static void Reset();
};

} // namespace engine
