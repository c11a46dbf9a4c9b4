#pragma once

#include "engine/sdk/ConfigValue.hpp"
#include "engine/sdk/RemoteConfigClient.hpp"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace spritz {

// The thin layer between FirebaseManager and the remote-configuration client.
// FetchComplete runs on the client's worker thread and touches only this
// object, the client and the log.
class FirebaseRemoteConfigManager {
  public:
    using Defaults = std::map<std::string, engine::ConfigDefault>;

    explicit FirebaseRemoteConfigManager(std::unique_ptr<engine::RemoteConfigClient> client);
    FirebaseRemoteConfigManager(const FirebaseRemoteConfigManager&) = delete;
    FirebaseRemoteConfigManager& operator=(const FirebaseRemoteConfigManager&) = delete;

    // Null is ignored.
    void SetupDefaultConfigs(const Defaults* defaults);
    engine::ConfigValue GetValues(const std::string& key) const;
    void FetchData(std::function<void()> callback);
    void FetchComplete(const engine::FetchTask& task);

    engine::RemoteConfigClient& client() { return *m_client; }

    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;

  private:
    std::mutex m_callbackMutex;
    std::function<void()> m_FetchSuccessCallback;
    // Last member: it goes first, joining its worker while the rest is alive.
    std::unique_ptr<engine::RemoteConfigClient> m_client;
};

} // namespace spritz
