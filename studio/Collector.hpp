#pragma once

#include "studio/ClickHouse.hpp"
#include "studio/EventLine.hpp"
#include "studio/RateLimiter.hpp"
#include "studio/RemoteConfigFile.hpp"
#include "studio/Spool.hpp"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace studio {

struct CollectorOptions {
    std::string host = "127.0.0.1";
    int port = 0; // 0: a free one, see Collector::port()
    std::filesystem::path spoolFolder;
    std::uint64_t spoolCapacityBytes = 1ull << 30;
    std::chrono::milliseconds flushAge{500}; // how long rows wait to be sent with others
    std::string clickHouseUrl = "http://127.0.0.1:8123/";
    std::string eventsTable = "events";
    std::string configTable = "config_served";
    std::filesystem::path remoteConfigFile; // empty: no document served
    BatchLimits limits;
    double requestsPerSecond = 50; // per address
    double requestBurst = 200;
    int retryAfterSeconds = 30; // asked of the game while the spool is full
    int threads = 32;
    std::chrono::seconds readTimeout{5}; // a client that sends slower is cut off
};

// The studio's end of the game's analytics and remote configuration: takes
// the game's batches, checks them, keeps them in the spool and sends them on
// to ClickHouse; serves the remote-configuration document.
class Collector {
  public:
    explicit Collector(CollectorOptions options);
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    ~Collector();

    // Binds and serves on threads of its own; false when it cannot bind.
    bool Start();
    // Stops taking requests, then sends what the spool holds while the store
    // answers (up to a few seconds); the rest waits on disk.
    void Stop();
    int port() const { return m_port; }

    struct Counts {
        std::uint64_t acceptedLines = 0;
        std::uint64_t refusedBatches = 0;
        std::uint64_t insertedRows = 0;
        std::uint64_t spoolBytes = 0;
    };
    Counts counts() const;

  private:
    void Route();
    void RunFlusher();
    // Sends the oldest segment of each spool; false when the store failed.
    bool FlushOnce(bool everything);

    const CollectorOptions m_options;
    ClickHouse m_store;
    Spool m_events;
    Spool m_configs;
    RateLimiter m_limiter;
    RemoteConfigFile m_remoteConfig;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_listener;
    std::thread m_flusher;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    int m_port = 0;
    std::atomic<std::uint64_t> m_acceptedLines{0};
    std::atomic<std::uint64_t> m_refusedBatches{0};
    std::atomic<std::uint64_t> m_insertedRows{0};
};

} // namespace studio
