// spritz-studio: the studio's end of the game's analytics and remote
// configuration. Subcommands: collect, dashboard, schema, up (the whole local
// stack for a developer). Run with --help for each.
#include "engine/core/Log.hpp"
#include "studio/Collector.hpp"
#include "studio/Dashboard.hpp"
#include "studio/LocalClickHouse.hpp"
#include "studio/Schema.hpp"

#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <pthread.h>

namespace {

// SIGINT and SIGTERM are taken by the main thread's wait alone: the worker
// threads started after this never see them.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so this must run before any worker
    // starts. A blocked signal stays pending, so a Ctrl-C during startup is acted on once the wait
    // begins.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

// Waits for a stop signal, or for `every` to pass (then calls `tick`).
void RunUntilStopped(const sigset_t& signals, std::chrono::seconds every, const std::function<void()>& tick) {
    while (true) {
        timespec timeout{static_cast<time_t>(every.count()), 0};
        // A timeout gives -1, which is no stop signal, so the loop goes on to the tick. An
        // interval of zero or less takes sigwaitinfo, which waits without limit; sigtimedwait with
        // a zero timeout would return at once and make this a busy loop.
        const int signal =
            every.count() > 0 ? sigtimedwait(&signals, nullptr, &timeout) : sigwaitinfo(&signals, nullptr);
        if (signal == SIGINT || signal == SIGTERM) {
            return;
        }
        // The collect command passes an empty function, and calling that would throw.
        if (tick) {
            tick();
        }
    }
}

bool WriteDashboard(const studio::ClickHouse& store, const std::string& table,
                    const std::filesystem::path& out) {
    // The data is read before any file is opened, so a failed query leaves the page of the last
    // good run in place.
    const auto data = studio::ReadDashboard(store, table);
    if (!data) {
        return false;
    }
    // The page is built beside its target and then renamed over it. Both names are in one folder,
    // so a browser that reloads meanwhile gets the old page or the new one, not half of one.
    std::filesystem::path temporary = out;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << studio::DashboardHtml(*data, "Spritz balancing");
        // Flushing brings a write error out here, before the rename can replace a good page. A
        // file that did not open fails here too, since the stream keeps its failed state. The
        // enclosing block closes the file before it is renamed.
        if (!file.flush()) {
            engine::Log::Error("dashboard: cannot write {}", temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, out);
    engine::Log::Info("dashboard: {} ({} players, {} events)", out.string(), data->players, data->events);
    return true;
}

void WritePortFile(const std::string& file, int port) {
    if (!file.empty()) {
        // Whoever waits for this file may read it the moment it exists, so the number is written
        // and closed under another name first. An empty name means that no port file was asked
        // for.
        std::ofstream out(file + ".tmp", std::ios::trunc);
        out << port << '\n';
        out.close();
        std::filesystem::rename(file + ".tmp", file);
    }
}

// CLI11 keeps references to these fields and fills them during the parse, so the options object
// must outlive it. An option that is not given leaves the field's default alone.
void AddCollectorOptions(CLI::App& command, studio::CollectorOptions& options) {
    command.add_option("--host", options.host, "Address to listen on (127.0.0.1: this machine only)");
    command.add_option("--port", options.port, "Port to listen on (0: a free one)");
    command.add_option("--rate", options.requestsPerSecond, "Requests a second allowed per address");
    command.add_option("--burst", options.requestBurst, "Requests an address may send at once");
    command.add_option("--spool-bytes", options.spoolCapacityBytes, "Spool size at which batches get 503");
    command.add_option("--retry-after", options.retryAfterSeconds,
                       "Seconds a refused game waits (Retry-After)");
    command.add_option("--flush-ms", options.flushAge, "How long rows wait to go to ClickHouse with others");
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{
        "The studio's side of Spritz: the analytics collector, ClickHouse and the balancing dashboard"};
    // Exactly one subcommand is accepted, which lets the code after the last check below take the
    // up command for granted.
    cli.require_subcommand(1);

    // Bound to both collect and up. Only one of them can be chosen, so their options do not mix.
    studio::CollectorOptions collector;
    std::string portFile;
    auto* collect =
        cli.add_subcommand("collect", "Take the game's events into ClickHouse and serve remote config");
    collect->add_option("--clickhouse", collector.clickHouseUrl, "ClickHouse's HTTP interface");
    collect->add_option("--spool", collector.spoolFolder, "Folder of the events not yet in ClickHouse")
        ->required();
    collect->add_option("--remote-config", collector.remoteConfigFile, "The JSON file served at /config");
    collect->add_option("--port-file", portFile, "Write the port listened on to this file");
    AddCollectorOptions(*collect, collector);

    std::string clickHouseUrl = "http://127.0.0.1:8123/";
    std::string table = "events";
    std::filesystem::path out = "dashboard.html";
    auto* dashboard =
        cli.add_subcommand("dashboard", "Write the balancing dashboard (one HTML file, nothing fetched)");
    dashboard->add_option("--clickhouse", clickHouseUrl, "ClickHouse's HTTP interface");
    dashboard->add_option("--table", table, "The events table (a Distributed one on a cluster)");
    dashboard->add_option("--out", out, "The page to write");

    std::string form = "single";
    bool apply = false;
    auto* schema = cli.add_subcommand("schema", "Print the tables' SQL, or make them (--apply)");
    // Other words are refused at the parse, so the choice made from this string further down can
    // treat whatever is neither single nor shards as replicated.
    schema->add_option("--form", form, "single, shards or replicated")
        ->check(CLI::IsMember({"single", "shards", "replicated"}));
    schema->add_flag("--apply", apply, "Make the tables on --clickhouse");
    schema->add_option("--clickhouse", clickHouseUrl, "ClickHouse's HTTP interface");

    std::filesystem::path folder = "studio-data";
    int shards = 1;
    int dashboardEvery = 60;
    auto* up = cli.add_subcommand("up", "Run ClickHouse, the collector and the dashboard on this machine");
    up->add_option("--folder", folder,
                   "Scratch folder: ClickHouse's data, the spool, the remote config, the page");
    // The lower bound matters beyond the help text: the first server is used unconditionally once
    // the cluster is up.
    up->add_option("--shards", shards, "Local ClickHouse servers in a cluster (Distributed over them)")
        ->check(CLI::Range(1, 8));
    // With 0 the page is written only at the start and at the stop, because the wait then has no
    // timeout.
    up->add_option("--dashboard-every", dashboardEvery, "Seconds between rewrites of the dashboard");
    AddCollectorOptions(*up, collector);

    // On --help or a bad argument this macro returns from main, so nothing below has started by
    // then.
    CLI11_PARSE(cli, argc, argv);
    const sigset_t signals = BlockStopSignals();

    if (*schema) {
        const studio::SchemaForm chosen = form == "single"   ? studio::SchemaForm::Single
                                          : form == "shards" ? studio::SchemaForm::Shards
                                                             : studio::SchemaForm::Replicated;
        if (apply) {
            return studio::ApplySchema(studio::ClickHouse(clickHouseUrl), chosen) ? 0 : 1;
        }
        for (const std::string& statement : studio::SchemaStatements(chosen)) {
            std::cout << statement << ";\n\n";
        }
        return 0;
    }
    if (*dashboard) {
        return WriteDashboard(studio::ClickHouse(clickHouseUrl), table, out) ? 0 : 1;
    }
    if (*collect) {
        studio::Collector server(collector);
        if (!server.Start()) {
            return 1;
        }
        // Written only after a successful start, so the file's appearance tells a waiting script
        // that the collector is up, and with --port 0 where to find it.
        WritePortFile(portFile, server.port());
        RunUntilStopped(signals, std::chrono::seconds(0), {});
        server.Stop();
        return 0;
    }

    // up: the servers, the schema, the collector, the page.
    std::filesystem::create_directories(folder);
    // All ports are picked before the first server is made, because each server of a cluster is
    // given the complete list, including shards that start later.
    std::vector<studio::LocalClickHouse::Shard> cluster;
    std::vector<int> httpPorts;
    for (int i = 0; i < shards; ++i) {
        cluster.push_back({studio::LocalClickHouse::FreePort()});
    }
    std::vector<std::unique_ptr<studio::LocalClickHouse>> servers;
    for (int i = 0; i < shards; ++i) {
        // With --shards 3 this makes clickhouse-0 to clickhouse-2, each knowing all three ports
        // and set to its own. A single server gets an empty list and the plain schema. If one
        // fails, main returns and the earlier ones are destroyed with the vector.
        auto server = std::make_unique<studio::LocalClickHouse>(
            folder / ("clickhouse-" + std::to_string(i)),
            shards > 1 ? cluster : std::vector<studio::LocalClickHouse::Shard>{});
        if (shards > 1) {
            server->SetTcpPort(cluster[static_cast<std::size_t>(i)].tcpPort);
        }
        if (!server->Start() ||
            !studio::ApplySchema(server->client(),
                                 shards > 1 ? studio::SchemaForm::Shards : studio::SchemaForm::Single)) {
            return 1;
        }
        servers.push_back(std::move(server));
    }
    const studio::ClickHouse store = servers.front()->client();
    // These three come from the scratch folder and the local server; the up command has no options
    // for them.
    collector.clickHouseUrl = store.baseUrl();
    collector.spoolFolder = folder / "spool";
    collector.remoteConfigFile = folder / "remote_config.json";
    // An existing file is kept, so a developer's edits survive the next run. The temporary stream
    // closes at the end of its statement, before the collector starts.
    if (!std::filesystem::exists(collector.remoteConfigFile)) {
        std::ofstream(collector.remoteConfigFile)
            << "{\"ads_min_level_config\": 3, \"enable_hard_level\": 0}\n";
    }
    // Declared after the ClickHouse servers, so it is destroyed before them on every return.
    studio::Collector server(collector);
    if (!server.Start()) {
        return 1;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    const std::filesystem::path page = folder / "dashboard.html";
    std::cout << "ClickHouse: " << store.baseUrl() << (shards > 1 ? " (Distributed over the shards)" : "")
              << "\n"
              << "Remote config served from " << collector.remoteConfigFile.string() << "\n"
              << "Point the game at it with this settings.json in its data folder:\n"
              << "  {\"analytics_upload_url\": \"" << base << "/events\", \"remote_config_url\": \"" << base
              << "/config\"}\n"
              << "Dashboard: " << page.string() << " (every " << dashboardEvery
              << " s; Ctrl-C stops everything)\n"
              << std::flush;
    WriteDashboard(store, "events", page);
    RunUntilStopped(signals, std::chrono::seconds(dashboardEvery),
                    [&] { WriteDashboard(store, "events", page); });
    // The collector stops first, then the last page is read while the ClickHouse servers still
    // run; they go only when main returns.
    server.Stop();
    WriteDashboard(store, "events", page);
    return 0;
}
