#pragma once

#include "engine/sdk/ConfigValue.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

// The readiness the service reports at start-up.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

// What the client knows about its last fetch.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // Time of the last successful fetch (epoch when there was none).
    std::chrono::system_clock::time_point fetchTime;
    std::chrono::system_clock::time_point throttledEndTime;
};

// How a fetch request ended, as its continuation sees it.
struct FetchTask {
    bool IsCanceled = false;
    bool IsFaulted = false;
    bool IsCompleted = false;
};

// A registered in-app default and the range a remote value must lie in to be
// taken (outside it the value is logged and the last good one stays).
struct ConfigDefault {
    std::int64_t value = 0;
    std::int64_t min = std::numeric_limits<std::int32_t>::min();
    std::int64_t max = std::numeric_limits<std::int32_t>::max();
};

struct RemoteConfigOptions {
    std::string url;                           // empty: every fetch fails, defaults stay
    std::chrono::milliseconds timeout{10'000}; // whole request, connection included
    std::filesystem::path storeFile;           // activated values kept for the next run; empty: memory only
    // How long fetched values count as fresh for FetchAndActivateAsync.
    std::chrono::seconds minimumFetchInterval{12 * 3600};
    // Sent as X-Install-Id, so the studio can tell which values each player
    // was served; empty: not sent.
    std::string installId;
};

// Our remote-configuration client: in-app defaults, a fetch of a JSON object
// of integer values over HTTP(S) on a worker thread, activation, and the
// activated values kept in a small file for the next run. Reads are safe from
// any thread. Continuations run on the worker thread.
class RemoteConfigClient {
  public:
    using FetchContinuation = std::function<void(const FetchTask&)>;

    explicit RemoteConfigClient(RemoteConfigOptions options = {});
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;
    ~RemoteConfigClient();

    // Cancels the request in flight; what is queued runs with IsCanceled;
    // then joins the worker. Later requests are dropped. Safe to call twice.
    void Shutdown();

    // Reports readiness on the worker thread.
    void CheckDependenciesAsync(std::function<void(DependencyStatus)> continuation);

    void SetDefaults(std::map<std::string, ConfigDefault> defaults);
    // Fetches unless the last fetch is younger than cacheExpiry; the values
    // are kept as fetched, not yet active.
    void FetchAsync(std::chrono::seconds cacheExpiry, FetchContinuation continuation = {});
    // Fetches (minimumFetchInterval as cache expiry) and activates the result.
    void FetchAndActivateAsync(FetchContinuation continuation = {});
    // Makes the fetched values the active ones and stores them; false when
    // there was nothing new to activate.
    bool Activate();

    ConfigValue GetValue(std::string_view key) const;
    ConfigInfo Info() const;

    // Blocks until the worker has nothing queued or running (tests, shutdown).
    void WaitUntilIdle();

  private:
    using Job = std::function<void(bool canceled)>;

    void Enqueue(Job job);
    void RunWorker();
    FetchTask FetchNow(std::chrono::seconds cacheExpiry);
    void LoadStored();

    const RemoteConfigOptions m_options;

    std::mutex m_storeMutex;
    mutable std::mutex m_mutex;
    std::map<std::string, ConfigDefault, std::less<>> m_defaults;
    std::map<std::string, std::int64_t, std::less<>> m_active;
    std::optional<std::map<std::string, std::int64_t, std::less<>>> m_fetched;
    ConfigInfo m_info;

    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<Job> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::thread m_worker;
};

} // namespace engine
