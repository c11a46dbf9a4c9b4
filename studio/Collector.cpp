/*
 * Takes event batches over HTTP, keeps them in spools and moves them to ClickHouse from a separate
 * thread, so a slow or absent store does not hold up a request. The /events handler answers 204
 * once the spool has stored the batch, not once the database has it. /config serves the remote
 * config and spools which values went to which install. The flusher empties both spools segment by
 * segment, backing off while inserts fail. Stop closes the server before the final flush.
 */
#include "studio/Collector.hpp"

#include "engine/core/Log.hpp"
#include "engine/sdk/InstallId.hpp"

#include <algorithm>
#include <fstream>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace studio {
namespace {

// Every row ends in a newline, the last included, so FlushOnce can count rows by counting
// newlines.
std::string Joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        text += row;
        text += '\n';
    }
    return text;
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The other members are built from m_options, as the parameter has been moved from, so m_options
// must be declared before them. The config spool gets a sixteenth of the events' capacity.
Collector::Collector(CollectorOptions options)
    : m_options(std::move(options)), m_store(m_options.clickHouseUrl),
      m_events(
          {m_options.spoolFolder / "events", m_options.spoolCapacityBytes, 8ull << 20, m_options.flushAge}),
      m_configs({m_options.spoolFolder / "config", m_options.spoolCapacityBytes / 16, 1ull << 20,
                 m_options.flushAge}),
      m_limiter(m_options.requestsPerSecond, m_options.requestBurst),
      m_remoteConfig(m_options.remoteConfigFile) {}

Collector::~Collector() {
    Stop();
}

bool Collector::Start() {
    if (!m_events.ok() || !m_configs.ok()) {
        return false;
    }
    m_server = std::make_unique<httplib::Server>();
    const int threads = m_options.threads;
    // The server owns and deletes the pool this returns. The thread count is captured by value
    // because the factory outlives this call.
    m_server->new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    // Answers go out at once, not held back to be joined with more.
    m_server->set_tcp_nodelay(true);
    m_server->set_read_timeout(m_options.readTimeout);
    m_server->set_write_timeout(m_options.readTimeout);
    // httplib answers 413 itself past this, before reading the body.
    m_server->set_payload_max_length(m_options.limits.maxBatchBytes);
    Route();
    // Port 0 lets the system pick a free port, so m_port holds the real one. Binding here, before
    // either thread exists, lets Start report a taken port by returning false.
    m_port = m_options.port == 0
                 ? m_server->bind_to_any_port(m_options.host)
                 : (m_server->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1);
    if (m_port <= 0) {
        engine::Log::Error("collector: cannot listen on {}:{}", m_options.host, m_options.port);
        return false;
    }
    m_listener = std::thread([this] { m_server->listen_after_bind(); });
    m_flusher = std::thread([this] { RunFlusher(); });
    engine::Log::Info("collector: listening on http://{}:{}/ (events at /events, remote config at /config)",
                      m_options.host, m_port);
    return true;
}

// The order matters: the server and its listener end first, so no handler adds to the spools while
// the flusher makes its last passes. A second call finds nothing to join, so the destructor may
// follow an explicit Stop.
void Collector::Stop() {
    if (m_server) {
        m_server->stop();
    }
    if (m_listener.joinable()) {
        m_listener.join();
    }
    {
        // Set under the lock, or the flusher could test the flag, miss the notify and sleep out
        // its full wait.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_flusher.joinable()) {
        m_flusher.join();
    }
}

Collector::Counts Collector::counts() const {
    return {m_acceptedLines.load(), m_refusedBatches.load(), m_insertedRows.load(), m_events.bytes()};
}

void Collector::Route() {
    // True means the 429 has been written and the handler must return.
    const auto limited = [this](const httplib::Request& request, httplib::Response& response) {
        if (m_limiter.Allow(request.remote_addr)) {
            return false;
        }
        response.status = 429;
        response.set_header("Retry-After", "1");
        response.set_content("too many requests from this address\n", "text/plain");
        return true;
    };
    const auto refuse = [this](httplib::Response& response, int status, const std::string& message) {
        ++m_refusedBatches;
        response.status = status;
        response.set_content(message + "\n", "text/plain");
    };

    // The two helpers are locals of Route, so the handlers, which live on in the server, take
    // copies.
    m_server->Post("/events", [=, this](const httplib::Request& request, httplib::Response& response) {
        if (limited(request, response)) {
            return;
        }
        if (!request.get_header_value("Content-Type").starts_with("application/x-ndjson")) {
            refuse(response, 415, "events come as application/x-ndjson");
            return;
        }
        const CheckedBatch batch =
            CheckBatch(request.body, std::chrono::system_clock::now(), m_options.limits);
        if (batch.refused) {
            refuse(response, batch.refusal.status, batch.refusal.message);
            return;
        }
        switch (m_events.Add(Joined(batch.rows))) {
        case Spool::Append::Stored:
            m_acceptedLines += batch.rows.size();
            m_wake.notify_all();
            response.status = 204;
            return;
        case Spool::Append::Full:
            response.status = 503;
            response.set_header("Retry-After", std::to_string(m_options.retryAfterSeconds));
            response.set_content("the collector is catching up; try again later\n", "text/plain");
            return;
        case Spool::Append::Failed:
            response.status = 500;
            response.set_content("the collector cannot keep events now\n", "text/plain");
            return;
        }
    });

    m_server->Get("/config", [=, this](const httplib::Request& request, httplib::Response& response) {
        if (limited(request, response)) {
            return;
        }
        const auto document = m_remoteConfig.Current();
        if (!document) {
            response.status = 404;
            return;
        }
        const std::string install = request.get_header_value("X-Install-Id");
        // An absent or malformed id only skips the record; the config is served all the same.
        if (engine::IsInstallId(install)) {
            // Which values each player was served, for the side-by-side view.
            std::string rows;
            const std::string now = ClickHouseTime(std::chrono::system_clock::now());
            for (const auto& [key, value] : document->values) {
                rows += nlohmann::json{{"install", install}, {"key", key}, {"value", value}, {"served", now}}
                            .dump();
                rows += '\n';
            }
            m_configs.Add(rows); // a full spool only loses this player's split
        }
        response.set_header("ETag", document->etag);
        response.set_header("Cache-Control", "no-cache");
        // Tested after the rows are spooled, so a player whose copy is still current is recorded
        // as served too.
        if (request.get_header_value("If-None-Match") == document->etag) {
            response.status = 304;
            return;
        }
        response.set_content(document->text, "application/json");
    });

    m_server->Get("/health", [this](const httplib::Request&, httplib::Response& response) {
        const Counts c = counts();
        response.set_content(nlohmann::json{{"accepted_lines", c.acceptedLines},
                                            {"refused_batches", c.refusedBatches},
                                            {"inserted_rows", c.insertedRows},
                                            {"spool_bytes", c.spoolBytes}}
                                 .dump(),
                             "application/json");
    });
}

// Sends at most one segment per spool, events first. False means an insert failed, and the pass
// ends there; true also covers having nothing to send.
bool Collector::FlushOnce(bool everything) {
    for (auto [spool, table] :
         {std::pair{&m_events, &m_options.eventsTable}, {&m_configs, &m_options.configTable}}) {
        const auto segment = spool->Oldest(everything);
        if (!segment) {
            continue;
        }
        std::string rows = ReadWhole(segment->path);
        const auto lines = static_cast<std::uint64_t>(std::count(rows.begin(), rows.end(), '\n'));
        const ClickHouse::Result result = m_store.Insert(*table, std::move(rows));
        if (!result.ok) {
            engine::Log::Warning("collector: ClickHouse did not take {} rows for {}: {}; kept in the spool",
                                 lines, *table, result.body.substr(0, 300));
            return false;
        }
        // Only an acknowledged segment is released; after a failure a later pass can try it again.
        spool->Done(*segment);
        if (spool == &m_events) {
            m_insertedRows += lines;
        }
    }
    return true;
}

void Collector::RunFlusher() {
    std::chrono::milliseconds backoff{250};
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // Released during the flush, which can wait long on the network, so that Stop can take the
        // lock to set the flag.
        lock.unlock();
        const bool ok = FlushOnce(false);
        lock.lock();
        if (ok) {
            backoff = std::chrono::milliseconds(250);
            m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stopping; });
        } else {
            // The store is down: the spool keeps everything until it is back.
            m_wake.wait_for(lock, backoff, [this] { return m_stopping; });
            // Waits grow 250, 500, 1000, 2000, 4000, then stay at 5000 ms; one success brings back
            // 250.
            backoff = std::min(backoff * 2, std::chrono::milliseconds(5'000));
        }
    }
    lock.unlock();
    // What is left gets about five seconds. The time is checked between passes, so an insert
    // already under way may run past it. The first failure ends the attempt.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((m_events.bytes() > 0 || m_configs.bytes() > 0) && std::chrono::steady_clock::now() < deadline) {
        if (!FlushOnce(true)) {
            break;
        }
    }
}

} // namespace studio
