/*
 * Runs a ClickHouse server as a child process. Start fixes the ports, writes both configuration
 * files, forks, and polls over HTTP until the server answers. From then on m_pid carries the
 * state: above zero it names a child not yet reaped, and Stop and Kill do nothing without one. No
 * lock guards it, so calls on one object must not overlap.
 */
#include "studio/LocalClickHouse.hpp"

#include "engine/core/Log.hpp"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace studio {

LocalClickHouse::LocalClickHouse(std::filesystem::path folder, std::vector<Shard> cluster)
    : m_folder(std::move(folder)), m_cluster(std::move(cluster)) {}

LocalClickHouse::~LocalClickHouse() {
    // Blocks until the child is gone, so the server does not outlive this object.
    Stop();
}

// Binds to port 0, which makes the kernel choose, then reads the choice back. The socket is closed
// again so that the server can bind the port itself. Returns 0 if a step fails.
int LocalClickHouse::FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

std::string LocalClickHouse::Program() {
    // A variable set to nothing counts as unset.
    if (const char* program = std::getenv("SPRITZ_CLICKHOUSE"); program != nullptr && *program != '\0') {
        return program;
    }
    std::error_code error;
    for (const char* candidate : {"/usr/bin/clickhouse-server", "/usr/sbin/clickhouse-server"}) {
        if (std::filesystem::exists(candidate, error)) {
            return candidate;
        }
    }
    // A bare name leaves the search of PATH to execlp.
    return "clickhouse-server";
}

void LocalClickHouse::WriteConfig() const {
    // Absolute, so the paths in the configuration do not hang on the server's working directory.
    const std::string root = std::filesystem::absolute(m_folder).string();
    std::string shards;
    // One shard of one replica per entry: ports 9001 and 9002 give two shards.
    for (const Shard& shard : m_cluster) {
        shards += fmt::format("<shard><replica><host>127.0.0.1</host><port>{}</port></replica></shard>",
                              shard.tcpPort);
    }
    // Rewritten at every start, so edits by hand are lost. The temporary stream closes at the end
    // of the statement, which puts the file on disk before the fork. This is a format string: a
    // literal brace in it must be doubled.
    std::ofstream(m_folder / "config.xml", std::ios::trunc) << fmt::format(
        R"(<?xml version="1.0"?>
<yandex>
  <logger><level>warning</level><log>{0}/log/server.log</log><errorlog>{0}/log/error.log</errorlog><console>0</console></logger>
  <listen_host>127.0.0.1</listen_host>
  <http_port>{1}</http_port>
  <tcp_port>{2}</tcp_port>
  <path>{0}/data/</path>
  <tmp_path>{0}/tmp/</tmp_path>
  <user_files_path>{0}/user_files/</user_files_path>
  <format_schema_path>{0}/format_schemas/</format_schema_path>
  <users_config>{0}/users.xml</users_config>
  <default_profile>default</default_profile>
  <default_database>default</default_database>
  <timezone>UTC</timezone>
  <mark_cache_size>268435456</mark_cache_size>
  <max_concurrent_queries>100</max_concurrent_queries>
  <remote_servers><spritz>{3}</spritz></remote_servers>
</yandex>
)",
        root, m_httpPort, m_tcpPort, shards);
    std::ofstream(m_folder / "users.xml", std::ios::trunc) << R"(<?xml version="1.0"?>
<yandex>
  <profiles><default><max_memory_usage>4000000000</max_memory_usage></default></profiles>
  <users><default><password></password><networks><ip>127.0.0.1</ip><ip>::1</ip></networks><profile>default</profile><quota>default</quota></default></users>
  <quotas><default><interval><duration>3600</duration><queries>0</queries><errors>0</errors><result_rows>0</result_rows><read_rows>0</read_rows><execution_time>0</execution_time></interval></default></quotas>
</yandex>
)";
}

bool LocalClickHouse::Start() {
    if (m_pid > 0) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(m_folder / "log", error);
    // Zero means not chosen yet; a port from an earlier start or from SetTcpPort stays. Both must
    // be settled before WriteConfig, which writes them out.
    if (m_httpPort == 0) {
        m_httpPort = FreePort();
    }
    if (m_tcpPort == 0) {
        m_tcpPort = FreePort();
    }
    WriteConfig();
    // These strings are built before the fork: in the child of a threaded program, allocating
    // could hang on a lock that another thread held.
    const std::string program = Program();
    const std::string config = "--config-file=" + (m_folder / "config.xml").string();
    const std::string output = (m_folder / "log" / "stdout.log").string();
    m_pid = ::fork();
    if (m_pid == 0) {
        // A parent that waits for its stop signals blocks them; the server
        // must get its own.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
        }
        ::execlp(program.c_str(), program.c_str(), config.c_str(), static_cast<char*>(nullptr));
        // Reached only if exec failed. _exit skips the exit handlers and stream flushes copied
        // from the parent, which then finds the child ended in its polling loop.
        _exit(127);
    }
    if (m_pid < 0) {
        engine::Log::Error("clickhouse: cannot start {}", program);
        return false;
    }
    const ClickHouse store = client();
    for (int i = 0; i < 600; ++i) {
        if (store.Ping()) {
            return true;
        }
        int status = 0;
        // With WNOHANG this gives 0 while the child runs and its pid once it has ended and been
        // reaped. The pid is then dropped, as the system may hand it to another process.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            engine::Log::Error("clickhouse: {} ended at start; see {}", program, (m_folder / "log").string());
            m_pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    engine::Log::Error("clickhouse: {} did not answer in 60 s; see {}", program, (m_folder / "log").string());
    Kill();
    return false;
}

// Needs a live m_pid: given -1, waitpid would take any child of this process.
void LocalClickHouse::Wait() {
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

void LocalClickHouse::Stop() {
    if (m_pid <= 0) {
        return;
    }
    ::kill(m_pid, SIGTERM);
    // 300 polls of 100 ms give the server about 30 s to finish before SIGKILL.
    for (int i = 0; i < 300; ++i) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Kill();
}

void LocalClickHouse::Kill() {
    // This guard matters: kill with pid -1 would signal every process the user may signal.
    if (m_pid <= 0) {
        return;
    }
    ::kill(m_pid, SIGKILL);
    Wait();
}

} // namespace studio
