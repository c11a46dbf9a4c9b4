// Load on the collector from many simulated installs at once, loopback only:
// batches of 50 event lines (what the game sends) from client threads, each
// cycling over installs of its own, for a bounded time. Reports the events a
// second that reached ClickHouse (until the last accepted one is stored) and
// the request time percentiles. The baseline in the same run is the bare HTTP
// server answering 204 to the same requests.
//
// SPRITZ_LOAD_SECONDS (default 10; 60 for the minute-long form) sets how
// long the clients send.
#include "engine/sdk/UtcTime.hpp"
#include "studio/Collector.hpp"
#include "studio/LocalClickHouse.hpp"
#include "studio/Schema.hpp"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fmt/format.h>
#include <httplib.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 16;
constexpr int kInstallsPerClient = 64;
constexpr int kLinesPerBatch = 50;

std::chrono::seconds LoadSeconds() {
    const char* value = std::getenv("SPRITZ_LOAD_SECONDS");
    const int seconds = value != nullptr ? std::atoi(value) : 10;
    return std::chrono::seconds(std::clamp(seconds, 1, 120));
}

std::string Batch(const std::string& install, std::uint64_t& seq) {
    const std::string time = engine::FormatUtcTime(std::chrono::system_clock::now());
    std::string body;
    for (int i = 0; i < kLinesPerBatch; ++i, ++seq) {
        body += fmt::format(
            R"({{"name":"level_completed","params":{{"play_time":{}}},"time":"{}","install":"{}","seq":{}}})",
            seq % 90, time, install, seq);
        body += '\n';
    }
    return body;
}

struct LoadResult {
    std::uint64_t events = 0;
    std::vector<double> millis; // each request's time
};

// Every client posts batches until the time is up; a refused batch counts
// nothing (and would show in the percentiles).
LoadResult Load(int port, std::chrono::seconds duration) {
    LoadResult result;
    std::mutex mutex;
    std::vector<std::thread> clients;
    const auto end = Clock::now() + duration;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::vector<std::uint64_t> seqs(kInstallsPerClient, 0);
            std::vector<double> millis;
            std::uint64_t events = 0;
            for (int i = 0; Clock::now() < end; ++i) {
                const int install = i % kInstallsPerClient;
                const std::string id = fmt::format("{:016x}{:016x}", c + 1, install + 1);
                const std::string body = Batch(id, seqs[static_cast<std::size_t>(install)]);
                const auto start = Clock::now();
                const auto answer = client.Post("/events", body, "application/x-ndjson");
                millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (answer && answer->status == 204) {
                    events += kLinesPerBatch;
                }
            }
            std::lock_guard lock(mutex);
            result.events += events;
            result.millis.insert(result.millis.end(), millis.begin(), millis.end());
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    return result;
}

void Report(benchmark::State& state, LoadResult& result, double seconds) {
    std::sort(result.millis.begin(), result.millis.end());
    const auto at = [&](double share) {
        return result.millis.empty() ? 0.0
                                     : result.millis[static_cast<std::size_t>(
                                           share * static_cast<double>(result.millis.size() - 1))];
    };
    state.counters["events_per_s"] = static_cast<double>(result.events) / seconds;
    state.counters["requests"] = static_cast<double>(result.millis.size());
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = result.millis.empty() ? 0.0 : result.millis.back();
}

void BM_CollectorIntoClickHouse(benchmark::State& state) {
    char scratch[] = "/tmp/spritz-load-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(scratch);
    for (auto _ : state) {
        studio::LocalClickHouse clickHouse(folder / "clickhouse");
        if (!clickHouse.Start() || !studio::ApplySchema(clickHouse.client(), studio::SchemaForm::Single)) {
            state.SkipWithError("ClickHouse did not start (tools/setup.sh installs clickhouse-server)");
            break;
        }
        studio::CollectorOptions options;
        options.spoolFolder = folder / "spool";
        options.clickHouseUrl = clickHouse.url();
        options.requestsPerSecond = 1e9; // every simulated install comes from 127.0.0.1
        options.requestBurst = 1e9;
        options.threads = kClients * 2;
        studio::Collector collector(options);
        if (!collector.Start()) {
            state.SkipWithError("the collector did not start");
            break;
        }
        const auto start = Clock::now();
        LoadResult result = Load(collector.port(), LoadSeconds());
        // Sustained into the store: until the last accepted line is in it.
        const studio::ClickHouse store = clickHouse.client();
        for (int i = 0; i < 1200; ++i) {
            const auto count = store.Run("SELECT count() FROM events");
            if (count.ok && std::stoull(count.body) >= result.events) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        Report(state, result, seconds);
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(folder);
}

void BM_BareHttpBaseline(benchmark::State& state) {
    for (auto _ : state) {
        httplib::Server server;
        server.new_task_queue = [] { return new httplib::ThreadPool(kClients * 2); };
        server.set_tcp_nodelay(true);
        server.Post("/events",
                    [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        const int port = server.bind_to_any_port("127.0.0.1");
        std::thread listener([&] { server.listen_after_bind(); });
        const auto start = Clock::now();
        LoadResult result = Load(port, LoadSeconds());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        server.stop();
        listener.join();
        Report(state, result, seconds);
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_BareHttpBaseline)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CollectorIntoClickHouse)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
