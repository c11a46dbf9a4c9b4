#pragma once

#include "studio/ClickHouse.hpp"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace studio {

// A ClickHouse server run as a user process for a developer or a test: its
// own configuration, data and logs in one folder, listening on loopback only,
// at ports picked free when first started (kept across restarts so a
// collector pointed at it finds it again). No service manager is involved.
class LocalClickHouse {
  public:
    struct Shard {
        int tcpPort = 0;
    };
    // `cluster`: the TCP ports of every shard of the cluster "spritz" that
    // Distributed tables on this server use; empty: this server alone.
    explicit LocalClickHouse(std::filesystem::path folder, std::vector<Shard> cluster = {});
    LocalClickHouse(const LocalClickHouse&) = delete;
    LocalClickHouse& operator=(const LocalClickHouse&) = delete;
    ~LocalClickHouse();

    // Starts the server and waits until it answers; false (logged) if it
    // does not within the time.
    bool Start();
    void Stop(); // an orderly stop
    void Kill(); // SIGKILL, as a crash
    bool running() const { return m_pid > 0; }

    // Before the first start: the TCP port the cluster's other servers know.
    void SetTcpPort(int port) { m_tcpPort = port; }
    int httpPort() const { return m_httpPort; }
    int tcpPort() const { return m_tcpPort; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_httpPort) + "/"; }
    ClickHouse client() const { return ClickHouse(url()); }
    const std::filesystem::path& folder() const { return m_folder; }

    // The server program: SPRITZ_CLICKHOUSE, else clickhouse-server on the
    // PATH or in /usr/sbin, where Debian installs it.
    static std::string Program();
    // A port nothing listens on now, from the system.
    static int FreePort();

  private:
    void WriteConfig() const;
    void Wait();

    std::filesystem::path m_folder;
    std::vector<Shard> m_cluster;
    int m_httpPort = 0;
    int m_tcpPort = 0;
    pid_t m_pid = -1;
};

} // namespace studio
