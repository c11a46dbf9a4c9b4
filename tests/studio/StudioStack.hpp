/*
 * Runs the collector and the bot-played game as child processes and works out, from the game's own
 * logs, the figures a dashboard should report. A CollectorProcess learns its port from a file;
 * BotPlayer::Play points the game at that port, waits for it to exit and adds what its log says to
 * the player's record. ForEachPlayer spreads such runs over a few threads, and Expected folds the
 * finished records into one DashboardData. The collector must have started once before a player
 * plays, so that its port is known, though it may be down during the run.
 */
#pragma once

// What the end-to-end tests of the studio share: a collector run as a
// program of its own (so it can be killed), bot players of the real game
// with their own records, and what those records say the dashboard must show.

#include "studio/Dashboard.hpp"
#include "studio/LocalClickHouse.hpp"
#include "tests/studio/Processes.hpp"
#include "tests/support/TextLines.hpp"

#include <csignal>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test_support {

// spritz-studio collect, on a port that stays the same across restarts.
class CollectorProcess {
  public:
    CollectorProcess(std::filesystem::path folder, std::string clickHouseUrl)
        : m_folder(std::move(folder)), m_clickHouse(std::move(clickHouseUrl)) {
        std::filesystem::create_directories(m_folder);
    }
    ~CollectorProcess() { Stop(SIGTERM); }

    // Polls for up to 10 seconds (500 tries, 20 ms apart) until the collector has written its
    // port. After a timeout the child stays in m_pid, so Stop still ends it.
    bool Start() {
        // A port file left by an earlier run would be read at once and pass for the new process
        // being ready.
        std::filesystem::remove(m_folder / "port");
        // The first start passes port 0 and takes the port that the file reports; a later start
        // passes that number again, so games still running keep a valid URL.
        m_pid =
            Spawn({SPRITZ_STUDIO, "collect", "--clickhouse", m_clickHouse, "--spool",
                   (m_folder / "spool").string(), "--remote-config", remoteConfig().string(), "--port-file",
                   (m_folder / "port").string(), "--port", std::to_string(m_port), "--flush-ms", "200"},
                  m_folder / "collector.log");
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(m_folder / "port");
            int port = 0;
            if (in >> port && port > 0) {
                m_port = port;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    void Stop(int signal) {
        // Without this guard kill could get -1, which signals every process it may reach. It also
        // makes a second Stop do nothing.
        if (m_pid > 0) {
            ::kill(m_pid, signal);
            // Waiting for the child means it is gone, and its port released, before a following
            // Start asks for the same port.
            WaitFor(m_pid);
            m_pid = -1;
        }
    }
    int port() const { return m_port; }
    std::filesystem::path remoteConfig() const { return m_folder / "remote_config.json"; }
    // Writes under a temporary name in the same folder and renames it into place, so a reader
    // meets the old config or the new one, not half of one. The constructor made the folder, so
    // this may come before Start.
    void ServeConfig(int adsMinLevel) const {
        std::ofstream out(remoteConfig().string() + ".tmp", std::ios::trunc);
        out << fmt::format(R"({{"ads_min_level_config": {}, "enable_hard_level": 0}})", adsMinLevel) << '\n';
        out.close();
        std::filesystem::rename(remoteConfig().string() + ".tmp", remoteConfig());
    }
    std::string Url(const char* path) const { return fmt::format("http://127.0.0.1:{}{}", m_port, path); }

  private:
    std::filesystem::path m_folder;
    std::string m_clickHouse;
    pid_t m_pid = -1;
    int m_port = 0;
};

// One player of the real game, played by its bot; the player's own record of
// every event it sent is its log ("analytics: event ...").
struct BotPlayer {
    std::filesystem::path folder;
    int seed = 0;
    std::vector<std::string> events; // "name", or "name param=value", in order
    std::set<int> days;              // days after the first that it played on
    // "ads_min_level_config" as last served to it (a start while the
    // collector is down fetches nothing).
    int servedValue = 0;
    bool served = false;
    int failedUploads = 0; // batches the collector did not take (kept for a retry)

    std::string installId() const {
        std::ifstream in(folder / "install_id");
        std::string id;
        in >> id;
        return id;
    }
    bool HasUnsentLines() const {
        std::error_code error;
        // For a missing file file_size returns its largest value and sets the error, so the second
        // test is what makes the answer false.
        return std::filesystem::file_size(folder / "analytics.jsonl", error) > 0 && !error;
    }

    // Plays `levels` levels on `day` (days after `firstDay`) and reads what it sent.
    int Play(const CollectorProcess& collector, const std::string& firstDay, int day, int levels,
             int servedNow) {
        std::filesystem::create_directories(folder);
        // The unnamed stream closes at the end of this statement, so the settings are complete on
        // disk before the game is spawned.
        std::ofstream(folder / "settings.json", std::ios::trunc)
            << fmt::format(R"({{"analytics_upload_url": "{}", "remote_config_url": "{}"}})",
                           collector.Url("/events"), collector.Url("/config"));
        std::vector<std::string> arguments{
            SPRITZ_GAME, "--headless",         "--data-dir", folder.string(),
            "--seed",    std::to_string(seed), "--clock",    DayAfter(firstDay, day) + " 12:00:00"};
        if (levels > 0) {
            arguments.insert(arguments.end(), {"--autoplay", std::to_string(levels)});
        } else {
            // Long enough for its remote-config fetch to finish on loopback.
            arguments.insert(arguments.end(), {"--frames", "240"});
        }
        const int status = WaitFor(Spawn(arguments, folder / "run.txt"));
        static const std::regex kEvent(
            R"(analytics: event ([A-Za-z][A-Za-z0-9_]*( [A-Za-z][A-Za-z0-9_]*=.*)?))");
        // The whole log is read after each run and its events are appended to those of earlier
        // runs, so the log must hold one run alone.
        for (const std::string& line : LinesOf(folder / "spritz.log")) {
            std::smatch match;
            // The empty suffix demands that the event reach the end of the line; a line with other
            // text after the name is not recorded as a shortened event.
            if (std::regex_search(line, match, kEvent) && match.suffix().length() == 0) {
                events.push_back(match[1]);
            } else if (line.find("kept for a retry") != std::string::npos) {
                ++failedUploads;
            } else if (line.find("Remote data loaded and ready") != std::string::npos) {
                // The log line tells only that a config arrived, so the value comes from the
                // caller, who must pass what the collector serves during this run.
                servedValue = servedNow;
                served = true;
            }
        }
        days.insert(day);
        return status;
    }

    static std::string DayAfter(const std::string& day, int days) {
        std::tm tm{};
        ::strptime(day.c_str(), "%Y-%m-%d", &tm);
        // The day may leave the month's range, also downwards for negative `days`; timegm
        // normalises it. The 30th plus 3 gives day 33, which in a 31-day month becomes the 2nd of
        // the next.
        tm.tm_mday += days;
        tm.tm_hour = 12;
        ::timegm(&tm);
        char text[16];
        std::strftime(text, sizeof(text), "%Y-%m-%d", &tm);
        return text;
    }
};

inline std::string TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char text[16];
    std::strftime(text, sizeof(text), "%Y-%m-%d", &tm);
    return text;
}

// Runs `play` for each player, a few at a time.
template <typename Play>
void ForEachPlayer(std::vector<BotPlayer*> players, int atOnce, Play play) {
    // Workers take the next index under the lock but play outside it, so up to `atOnce` games run
    // together and each entry goes to one worker. `play` is shared by the threads and must guard
    // whatever it changes beyond its own player.
    std::mutex mutex;
    std::size_t next = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < atOnce; ++w) {
        workers.emplace_back([&] {
            while (true) {
                BotPlayer* player = nullptr;
                {
                    std::lock_guard lock(mutex);
                    if (next == players.size()) {
                        return;
                    }
                    player = players[next++];
                }
                play(*player);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

// What the players' records say the dashboard shows, by the dashboard's own
// definitions: a level's figures are what follows its load.
inline studio::DashboardData Expected(const std::vector<BotPlayer>& players, const std::string& firstDay) {
    studio::DashboardData data;
    std::map<int, std::set<int>> reached;
    std::map<std::pair<std::string, std::int64_t>, studio::ConfigGroup> groups;
    for (std::size_t p = 0; p < players.size(); ++p) {
        const BotPlayer& player = players[p];
        if (player.events.empty()) {
            continue;
        }
        ++data.players;
        // `current` is the level loaded last, 0 when there is none or a daily one was loaded.
        // `completed` tells whether that load already had its completion.
        int current = 0;
        bool completed = false;
        int highest = 0;
        std::uint64_t completions = 0, videos = 0;
        for (const std::string& event : player.events) {
            const auto space = event.find(' ');
            const std::string name = event.substr(0, space);
            // The value is all that follows the first '=', so it may itself contain one. An event
            // without a parameter gets an empty value.
            const std::string value = space == std::string::npos ? "" : event.substr(event.find('=') + 1);
            ++data.events;
            ++data.eventsByName[name.starts_with("play_level_")   ? "play_level_*"
                                : name.starts_with("play_daily_") ? "play_daily_*"
                                                                  : name];
            if (name.starts_with("play_level_")) {
                // The prefix has 11 characters, so "play_level_12" gives 12.
                current = std::stoi(name.substr(11));
                ++data.levels[current].loads;
                reached[current].insert(static_cast<int>(p));
                highest = std::max(highest, current);
                completed = false;
                continue;
            }
            if (name.starts_with("play_daily_")) {
                current = 0;
                completed = false;
                continue;
            }
            studio::LevelFigures& figures = current > 0 ? data.levels[current] : data.elsewhere;
            if (name == "level_completed") {
                // One load counts at most one completion. After play_level_3, level_completed with
                // 40 and level_completed with 12, level 3 has one completion of 40 seconds and
                // `elsewhere` has the other of 12; the player's own `completions` is 2.
                studio::LevelFigures& into = completed ? data.elsewhere : figures;
                ++into.completions;
                into.playSeconds += static_cast<std::uint64_t>(std::stoll(value));
                completed = true;
                ++completions;
            } else if (name == "reward_video") {
                ++figures.videos;
                ++figures.videosByType[value];
                ++videos;
            } else if (name == "unlock_tool") {
                ++figures.shopUnlocks;
            }
        }
        // A player belongs to the group of the value served to it last, with everything it did,
        // even under an earlier value.
        if (player.served) {
            studio::ConfigGroup& group = groups[{"ads_min_level_config", player.servedValue}];
            ++group.players;
            group.levelsReached += static_cast<std::uint64_t>(highest);
            group.completions += completions;
            group.videos += videos;
        }
    }
    // The sets hold player indexes, so a player who loads a level twice adds two loads but is one
    // player.
    for (auto& [level, who] : reached) {
        data.levels[level].players = who.size();
    }
    std::map<int, studio::Cohort> cohorts;
    for (const BotPlayer& player : players) {
        if (!player.events.empty()) {
            // All players share one cohort, which holds only while each of them first plays on
            // `firstDay`.
            studio::Cohort& cohort = cohorts[0];
            ++cohort.installs;
            cohort.day1 += player.days.contains(1) ? 1u : 0u;
            cohort.day7 += player.days.contains(7) ? 1u : 0u;
        }
    }
    for (auto& [day, cohort] : cohorts) {
        cohort.day = firstDay;
        data.cohorts.push_back(cohort);
    }
    // With a single served value there is nothing to compare and `config` stays empty. Otherwise
    // the map's order puts the groups by key and then value, 3 before 5, which matters because
    // vectors compare in order.
    if (groups.size() > 1) {
        for (auto& [key, group] : groups) {
            group.key = key.first;
            group.value = key.second;
            data.config.push_back(group);
        }
    }
    return data;
}

} // namespace test_support
