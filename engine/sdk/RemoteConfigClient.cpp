/*
 * Serves integer settings from three layers: values fetched but not yet active, active values, and
 * in-app defaults. Public requests become jobs in a queue that one worker thread runs in order, so
 * fetches never overlap. FetchNow fills m_fetched, Activate moves it to m_active and saves it, and
 * GetValue reads m_active before m_defaults. m_mutex guards the values and the fetch info,
 * m_queueMutex the queue and its flags, and m_storeMutex the order of saves; where Activate needs
 * two locks, it takes m_storeMutex before m_mutex.
 */
#include "engine/sdk/RemoteConfigClient.hpp"

#include "engine/core/Log.hpp"
#include "engine/sdk/HttpClient.hpp"
#include "engine/sdk/RemoteConfigDocument.hpp"
#include "engine/sdk/RemoteConfigStore.hpp"

#include <utility>

namespace engine {
namespace {

// A server that asks to be left alone without saying for how long.
constexpr std::chrono::seconds kDefaultThrottle{60};

// The three flags are canceled, faulted and completed, in that order; each of these helpers sets
// exactly one.
FetchTask Faulted() {
    return FetchTask{false, true, false};
}
FetchTask Completed() {
    return FetchTask{false, false, true};
}
FetchTask Canceled() {
    return FetchTask{true, false, false};
}

} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    // Leaves the switch for the shared return below, which also gives a name to a number outside
    // the enum.
    case DependencyStatus::UnavailableOther:
        break;
    }
    return "UnavailableOther";
}

RemoteConfigClient::RemoteConfigClient(RemoteConfigOptions options)
    : m_options(std::move(options)), m_cancel(std::make_shared<std::atomic<bool>>(false)) {
    // Runs before the worker exists, so the stored values can be filled in without a lock.
    LoadStored();
    m_worker = std::thread([this] { RunWorker(); });
}

RemoteConfigClient::~RemoteConfigClient() {
    Shutdown();
}

void RemoteConfigClient::Shutdown() {
    {
        std::lock_guard lock(m_queueMutex);
        m_stopping = true;
    }
    // Two signals are needed: m_cancel reaches the transfer already running, while m_stopping
    // makes the worker pass canceled = true to the jobs still queued.
    m_cancel->store(true);
    m_queueChanged.notify_all();
    // After a first join the thread is no longer joinable, which lets a second call pass. The id
    // test covers a continuation that calls Shutdown on the worker itself, as a thread cannot join
    // itself.
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id()) {
        m_worker.join();
    }
}

void RemoteConfigClient::CheckDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // Our client needs nothing beyond itself: it is ready once it exists.
    Enqueue([continuation = std::move(continuation)](bool canceled) {
        if (continuation) {
            continuation(canceled ? DependencyStatus::UnavailableOther : DependencyStatus::Available);
        }
    });
}

void RemoteConfigClient::SetDefaults(std::map<std::string, ConfigDefault> defaults) {
    std::lock_guard lock(m_mutex);
    m_defaults.clear();
    for (auto& [key, value] : defaults) {
        m_defaults.emplace(key, value);
    }
    // Values kept from an earlier run were read before the ranges were known.
    for (auto it = m_active.begin(); it != m_active.end();) {
        const auto range = m_defaults.find(it->first);
        // A kept 500 with a new maximum of 100 is erased, so GetValue falls back to the default.
        // Keys without a registered default have no range here and stay.
        if (range != m_defaults.end() && (it->second < range->second.min || it->second > range->second.max)) {
            Log::Warning("remote config: kept \"{}\" = {} is outside {}..{}; using the default", it->first,
                         it->second, range->second.min, range->second.max);
            it = m_active.erase(it);
        } else {
            ++it;
        }
    }
}

void RemoteConfigClient::FetchAsync(std::chrono::seconds cacheExpiry, FetchContinuation continuation) {
    Enqueue([this, cacheExpiry, continuation = std::move(continuation)](bool canceled) {
        const FetchTask task = canceled ? Canceled() : FetchNow(cacheExpiry);
        if (continuation) {
            continuation(task);
        }
    });
}

void RemoteConfigClient::FetchAndActivateAsync(FetchContinuation continuation) {
    Enqueue([this, continuation = std::move(continuation)](bool canceled) {
        const FetchTask task = canceled ? Canceled() : FetchNow(m_options.minimumFetchInterval);
        // A fetch skipped as fresh also counts as completed; Activate then takes up values an
        // earlier FetchAsync left waiting, or returns false if there are none.
        if (task.IsCompleted) {
            Activate();
        }
        if (continuation) {
            continuation(task);
        }
    });
}

bool RemoteConfigClient::Activate() {
    // Written outside the value lock so readers never wait for the disk; the
    // store lock keeps two activations from writing out of order.
    std::lock_guard storing(m_storeMutex);
    StoredRemoteConfig snapshot;
    {
        std::lock_guard lock(m_mutex);
        if (!m_fetched) {
            return false;
        }
        m_active = std::move(*m_fetched);
        // Moving out of the optional leaves it engaged, so without the reset a second Activate
        // would install a moved-from map.
        m_fetched.reset();
        // Copied under the same lock as the swap, so the saved values and their fetch time belong
        // together.
        snapshot = StoredRemoteConfig{m_active, m_info.fetchTime};
    }
    if (!m_options.storeFile.empty()) {
        SaveRemoteConfig(m_options.storeFile, snapshot);
    }
    return true;
}

ConfigValue RemoteConfigClient::GetValue(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    if (const auto active = m_active.find(key); active != m_active.end()) {
        return ConfigValue(active->second, ValueSource::RemoteValue);
    }
    if (const auto fallback = m_defaults.find(key); fallback != m_defaults.end()) {
        return ConfigValue(fallback->second.value, ValueSource::DefaultValue);
    }
    return ConfigValue();
}

ConfigInfo RemoteConfigClient::Info() const {
    std::lock_guard lock(m_mutex);
    return m_info;
}

void RemoteConfigClient::WaitUntilIdle() {
    std::unique_lock lock(m_queueMutex);
    // An empty queue is not enough, because the worker takes a job out before running it. A
    // continuation must not wait here: its own job keeps m_busy set.
    m_queueChanged.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void RemoteConfigClient::Enqueue(Job job) {
    {
        std::lock_guard lock(m_queueMutex);
        if (m_stopping) {
            // The dropped job is destroyed without running, so its continuation is not called.
            return;
        }
        m_queue.push_back(std::move(job));
    }
    // The worker and WaitUntilIdle share this condition variable; waking just one waiter could
    // pick the wrong one and leave the job lying.
    m_queueChanged.notify_all();
}

void RemoteConfigClient::RunWorker() {
    std::unique_lock lock(m_queueMutex);
    for (;;) {
        m_queueChanged.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // The wait ends with an empty queue only when stopping, so all queued jobs have had their
        // turn before the thread leaves.
        if (m_queue.empty()) {
            return; // stopping with nothing left
        }
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        const bool canceled = m_stopping;
        // Jobs run unlocked so that a continuation can queue further requests without deadlocking
        // on m_queueMutex.
        lock.unlock();
        job(canceled);
        lock.lock();
        m_busy = false;
        m_queueChanged.notify_all();
    }
}

FetchTask RemoteConfigClient::FetchNow(std::chrono::seconds cacheExpiry) {
    const auto now = std::chrono::system_clock::now();
    ConfigRanges ranges;
    {
        std::lock_guard lock(m_mutex);
        // With an expiry of 12 hours, a success 3 hours ago completes at once. A failure since
        // then clears the Success status, so the next call asks the server again.
        if (m_info.lastFetchStatus == LastFetchStatus::Success && now - m_info.fetchTime < cacheExpiry) {
            return Completed(); // fresh enough: no request
        }
        // Inside the wait no request goes out, and the reason and end time stay as they are, so
        // repeated calls do not lengthen it.
        if (m_info.lastFetchFailureReason == FetchFailureReason::Throttled && now < m_info.throttledEndTime) {
            m_info.lastFetchStatus = LastFetchStatus::Failure;
            return Faulted();
        }
        if (m_options.url.empty()) {
            Log::Info("remote config: no URL in the settings; the in-app defaults stay");
            m_info.lastFetchStatus = LastFetchStatus::Failure;
            m_info.lastFetchFailureReason = FetchFailureReason::Invalid;
            return Faulted();
        }
        m_info.lastFetchStatus = LastFetchStatus::Pending;
        // A copy of the ranges lets the transfer and the parsing run without m_mutex, so readers
        // are not held up by the network.
        ranges = m_defaults;
    }

    HttpRequest request;
    request.url = m_options.url;
    request.timeout = m_options.timeout;
    request.maxResponseBytes = kMaxRemoteConfigBytes;
    // The raw pointer stays valid because HttpGet blocks and m_cancel lives as long as this
    // client.
    request.cancel = m_cancel.get();
    if (!m_options.installId.empty()) {
        request.headers.push_back("X-Install-Id: " + m_options.installId);
    }
    const HttpResponse response = HttpGet(request);
    const std::string where = UrlForLog(m_options.url);

    // Takes m_mutex itself, so it must be called with that lock free; the mutex is not recursive.
    auto fail = [this](FetchFailureReason reason) {
        std::lock_guard lock(m_mutex);
        m_info.lastFetchStatus = LastFetchStatus::Failure;
        m_info.lastFetchFailureReason = reason;
        return Faulted();
    };
    // The info records a failure, while the continuation sees a canceled task rather than a
    // faulted one.
    if (response.outcome == HttpResponse::Outcome::Canceled) {
        fail(FetchFailureReason::Error);
        return Canceled();
    }
    if (response.outcome != HttpResponse::Outcome::Answered) {
        Log::Warning("remote config: fetch from {} failed: {}", where, response.error);
        return fail(FetchFailureReason::Error);
    }
    if (response.status == 429 || response.status == 503) {
        // A Retry-After of 120 gives 120 seconds; a missing or zero one gives the default of 60.
        const std::chrono::seconds wait =
            response.retryAfter.count() > 0 ? response.retryAfter : kDefaultThrottle;
        Log::Warning("remote config: {} answered {}; not asking again for {} s", where, response.status,
                     wait.count());
        std::lock_guard lock(m_mutex);
        m_info.throttledEndTime = now + wait;
        m_info.lastFetchStatus = LastFetchStatus::Failure;
        m_info.lastFetchFailureReason = FetchFailureReason::Throttled;
        return Faulted();
    }
    if (!response.ok()) {
        Log::Warning("remote config: {} answered status {}", where, response.status);
        return fail(FetchFailureReason::Error);
    }
    std::string error;
    std::optional<ParsedRemoteConfig> parsed = ParseRemoteConfig(response.body, ranges, error);
    if (!parsed) {
        Log::Warning("remote config: answer from {} is unusable: {}", where, error);
        return fail(FetchFailureReason::Error);
    }
    for (const std::string& problem : parsed->problems) {
        Log::Warning("remote config: value skipped, the last good one stays: {}", problem);
    }

    std::lock_guard lock(m_mutex);
    // Activate replaces the whole map, so the last good value of a rejected key must be carried
    // over. If 5 is active and the answer holds text for that key, 5 goes into the new set. A key
    // absent from the answer is not carried over and falls back to its default once activated.
    for (const std::string& key : parsed->rejected) {
        if (const auto previous = m_active.find(key); previous != m_active.end()) {
            parsed->values.emplace(key, previous->second);
        }
    }
    // Replaces an earlier fetch that was never activated; the two are not merged.
    m_fetched = std::move(parsed->values);
    m_info.lastFetchStatus = LastFetchStatus::Success;
    m_info.fetchTime = now;
    return Completed();
}

void RemoteConfigClient::LoadStored() {
    if (std::optional<StoredRemoteConfig> stored = LoadRemoteConfig(m_options.storeFile)) {
        m_active = std::move(stored->values);
        m_info.fetchTime = stored->fetchTime;
    }
}

} // namespace engine
