/*
 * Wraps the remote config client, turning exceptions from registering defaults or starting a fetch
 * into log warnings so that they don't reach the caller. FetchData stores the callback and starts
 * the fetch; the client later calls FetchComplete, which logs the outcome and runs the callback
 * only when the client reports a successful last fetch. The callback is the state shared between
 * the two threads, and m_callbackMutex guards it.
 */
#include "game/services/FirebaseRemoteConfigManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/sdk/UtcTime.hpp"

#include <chrono>
#include <utility>

namespace spritz {

// Replacing null with a default client keeps m_client non-null for the object's whole life, so no
// other method tests it.
FirebaseRemoteConfigManager::FirebaseRemoteConfigManager(std::unique_ptr<engine::RemoteConfigClient> client)
    : m_client(client ? std::move(client) : std::make_unique<engine::RemoteConfigClient>()) {}

void FirebaseRemoteConfigManager::SetupDefaultConfigs(const Defaults* defaults) {
    if (defaults == nullptr) {
        return;
    }
    try {
        m_client->SetDefaults(*defaults);
    } catch (const std::exception& error) {
        engine::Log::Warning("remote config: defaults not registered: {}", error.what());
    }
}

engine::ConfigValue FirebaseRemoteConfigManager::GetValues(const std::string& key) const {
    return m_client->GetValue(key);
}

// The callback is stored before the fetch starts, so a fetch that finishes at once still finds it.
// There is one slot: a second call made before the first completes replaces the earlier callback.
void FirebaseRemoteConfigManager::FetchData(std::function<void()> callback) {
    {
        std::lock_guard lock(m_callbackMutex);
        m_FetchSuccessCallback = std::move(callback);
    }
    engine::Log::Info("Fetching data...");
    try {
        m_client->FetchAsync(std::chrono::seconds(0),
                             [this](const engine::FetchTask& task) { FetchComplete(task); });
    } catch (const std::exception& error) {
        engine::Log::Warning("remote config: fetch not started: {}", error.what());
    }
}

void FirebaseRemoteConfigManager::FetchComplete(const engine::FetchTask& task) {
    // Canceled and faulted are tested before completed, so a task with several flags set is not
    // logged as a success. These flags choose the log line only; what happens next depends on the
    // client's own status below.
    if (task.IsCanceled) {
        engine::Log::Info("Fetch canceled.");
    } else if (task.IsFaulted) {
        engine::Log::Info("Fetch encountered an error.");
    } else if (task.IsCompleted) {
        engine::Log::Info("Fetch completed successfully!");
    }

    const engine::ConfigInfo info = m_client->Info();
    switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success: {
        m_client->FetchAndActivateAsync();
        engine::Log::Info("Remote data loaded and ready (last fetch time {}).",
                          engine::FormatUtcTime(info.fetchTime));
        // The callback is copied under the lock and called after the lock is released. Calling it
        // while locked would deadlock if it called FetchData, since std::mutex is not recursive,
        // and the copy stays valid if the slot is replaced meanwhile.
        std::function<void()> callback;
        {
            std::lock_guard lock(m_callbackMutex);
            callback = m_FetchSuccessCallback;
        }
        // Calling an empty std::function throws std::bad_function_call, so a fetch without a
        // callback has to be skipped here.
        if (callback) {
            callback();
        }
        break;
    }
    // Failures are only logged; the stored callback is not run.
    case engine::LastFetchStatus::Failure:
        switch (info.lastFetchFailureReason) {
        case engine::FetchFailureReason::Throttled:
            engine::Log::Info("Fetch throttled until {}", engine::FormatUtcTime(info.throttledEndTime));
            break;
        case engine::FetchFailureReason::Error:
            engine::Log::Info("Fetch failed for unknown reason");
            break;
        case engine::FetchFailureReason::Invalid:
            break;
        }
        break;
    case engine::LastFetchStatus::Pending:
        engine::Log::Info("Latest Fetch call still pending.");
        break;
    }
}

} // namespace spritz
