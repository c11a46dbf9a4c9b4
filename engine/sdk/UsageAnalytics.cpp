/*
 * Holds one process-wide session, a started flag and its options, behind a mutex. Start checks the
 * key before taking the lock, so a refused key leaves an earlier session untouched, while another
 * accepted call replaces its options.
 */
#include "engine/sdk/UsageAnalytics.hpp"

#include "engine/core/Log.hpp"
#include "engine/sdk/SecretText.hpp"

#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kKeyLength = 20;

struct Session {
    std::mutex mutex;
    bool started = false;
    UsageAnalyticsOptions options;
};

// The local static is built on first use, and the language makes that thread-safe. Callers must
// lock its mutex before touching the other fields.
Session& State() {
    static Session session;
    return session;
}

} // namespace

bool UsageAnalytics::IsValidKey(std::string_view apiKey) {
    if (apiKey.size() != kKeyLength) {
        return false;
    }
    for (const char c : apiKey) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

bool UsageAnalytics::Start(std::string_view apiKey, const UsageAnalyticsOptions& options) {
    if (apiKey.empty()) {
        Log::Info("usage analytics: no API key in the settings; not started");
        return false;
    }
    if (!IsValidKey(apiKey)) {
        // A malformed key is masked as well, since it may be a real one with a typing error.
        Log::Warning("usage analytics: API key {} is not {} upper-case letters and digits; not started",
                     MaskSecret(apiKey), kKeyLength);
        return false;
    }
    std::lock_guard lock(State().mutex);
    State().started = true;
    State().options = options;
    Log::Info("usage analytics: session started with key {} (crash reports {}, log level {})",
              MaskSecret(apiKey), options.crashReporting ? "on" : "off", options.logLevel);
    return true;
}

bool UsageAnalytics::IsStarted() {
    std::lock_guard lock(State().mutex);
    return State().started;
}

// Returns a copy made under the lock; before a start or after a reset it holds the default
// options.
UsageAnalyticsOptions UsageAnalytics::StartedOptions() {
    std::lock_guard lock(State().mutex);
    return State().options;
}

void UsageAnalytics::Reset() {
    std::lock_guard lock(State().mutex);
    State().started = false;
    State().options = {};
}

} // namespace engine
