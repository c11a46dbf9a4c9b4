/*
 * Fetches event and served-configuration rows from ClickHouse and folds them in memory into the
 * counts the dashboard draws. The replies are split into rows and unescaped fields; one pass over
 * the events, ordered by install and sequence number, credits them to the level loaded last, or to
 * none, and fills a summary per install. Cohorts and configuration groups are derived from those
 * summaries, so the event pass must be complete before either is built. Both queries have to
 * succeed; there is no partial result.
 */
#include "studio/Dashboard.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fmt/format.h>
#include <set>
#include <string_view>
#include <unordered_map>

namespace studio {
namespace {

// Table names come from the studio's own command line; still, only a plain
// name may become part of a query.
bool IsTableName(std::string_view name) {
    if (name.empty() || name.size() > 64 ||
        !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    });
}

// One field of ClickHouse's TabSeparated output, unescaped.
std::string Unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape is consumed as a pair, so an escaped backslash followed by n stays a backslash
        // and an n instead of becoming a line break. A lone backslash at the end is copied.
        if (field[i] == '\\' && i + 1 < field.size()) {
            const char c = field[++i];
            out.push_back(c == 't' ? '\t' : c == 'n' ? '\n' : c == '0' ? '\0' : c);
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

// Splits before unescaping: tabs and line breaks inside a value arrive as escapes, so raw ones are
// separators. Empty fields are kept, which holds the column positions, and a last line without a
// line break still counts.
std::vector<std::vector<std::string>> Rows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> fields;
        std::size_t from = 0;
        while (true) {
            const std::size_t tab = line.find('\t', from);
            fields.push_back(
                Unescaped(line.substr(from, tab == std::string_view::npos ? line.npos : tab - from)));
            if (tab == std::string_view::npos) {
                break;
            }
            from = tab + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

// Yields 0 when no number can be read or it does not fit the type, since from_chars then leaves
// the value untouched. Leading digits are enough: "12x" gives 12.
template <typename Number>
Number ToNumber(const std::string& text) {
    Number value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<int> NormalLevel(std::string_view name) {
    constexpr std::string_view kPrefix = "play_level_";
    // "play_level_12" gives 12, while "play_level_" and "play_level_12b" give nothing. At most six
    // characters may follow the prefix.
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size() || name.size() > kPrefix.size() + 6) {
        return std::nullopt;
    }
    int level = 0;
    const auto digits = name.substr(kPrefix.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return level;
}

// Floors to the UTC day: 86400 gives "1970-01-02". Zero padding makes text order equal date order,
// which puts the cohorts in sequence.
std::string DayOf(std::int64_t unixSeconds) {
    const std::chrono::sys_days day =
        std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{unixSeconds}});
    const std::chrono::year_month_day date{day};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

struct Player {
    std::int64_t firstTime = INT64_MAX;
    std::set<std::int64_t> days; // days since the epoch with an event
    int highestLevel = 0;
    std::uint64_t completions = 0;
    std::uint64_t videos = 0;
};

} // namespace

std::optional<DashboardData> ReadDashboard(const ClickHouse& store, const std::string& eventsTable,
                                           const std::string& configTable) {
    // The names are formatted straight into the SQL, so this check has to come before either
    // query.
    if (!IsTableName(eventsTable) || !IsTableName(configTable)) {
        engine::Log::Error("dashboard: '{}' or '{}' is not a table name", eventsTable, configTable);
        return std::nullopt;
    }
    // The key and version columns are read too: FINAL through a Distributed
    // table needs them in what the shards send back.
    const auto events = store.Run(fmt::format(
        "SELECT install, name, value_int, value_str, toUnixTimestamp(time), seq, received FROM {} "
        "FINAL ORDER BY install, seq FORMAT TabSeparated",
        eventsTable));
    if (!events.ok) {
        engine::Log::Error("dashboard: ClickHouse did not answer: {}", events.body.substr(0, 300));
        return std::nullopt;
    }
    const auto configs = store.Run(
        fmt::format("SELECT install, key, value, served FROM {} FINAL FORMAT TabSeparated", configTable));
    if (!configs.ok) {
        engine::Log::Error("dashboard: ClickHouse did not answer: {}", configs.body.substr(0, 300));
        return std::nullopt;
    }

    DashboardData data;
    std::unordered_map<std::string, Player> players;
    std::map<int, std::set<std::string>> reached;
    std::string install;
    LevelFigures* current = nullptr;
    bool completedSinceLoad = false;
    for (const auto& row : Rows(events.body)) {
        if (row.size() != 7) {
            continue;
        }
        // ORDER BY keeps the rows of one install adjacent, so a changed id means a new player, who
        // must not inherit the previous one's level.
        if (row[0] != install) {
            install = row[0];
            current = nullptr;
            completedSinceLoad = false;
        }
        Player& player = players[install];
        const std::string& name = row[1];
        const auto time = ToNumber<std::int64_t>(row[4]);
        player.firstTime = std::min(player.firstTime, time);
        player.days.insert(time / 86'400);
        ++data.events;
        ++data.eventsByName[name.starts_with("play_level_")   ? std::string("play_level_*")
                            : name.starts_with("play_daily_") ? std::string("play_daily_*")
                                                              : name];
        if (const auto level = NormalLevel(name)) {
            // The pointer stays valid while further levels are added, because std::map does not
            // move its elements.
            current = &data.levels[*level];
            ++current->loads;
            reached[*level].insert(install);
            player.highestLevel = std::max(player.highestLevel, *level);
            completedSinceLoad = false;
            continue;
        }
        // With no current level, what follows a daily load counts under elsewhere until the next
        // numbered load.
        if (name.starts_with("play_daily_")) {
            current = nullptr;
            completedSinceLoad = false;
            continue;
        }
        LevelFigures& figures = current != nullptr ? *current : data.elsewhere;
        if (name == "level_completed") {
            // For load 5, completed, completed, level 5 gets the first completion with its seconds
            // and elsewhere gets the second, so no level has more completions than loads.
            LevelFigures& into = completedSinceLoad ? data.elsewhere : figures;
            ++into.completions;
            into.playSeconds +=
                static_cast<std::uint64_t>(std::max<std::int64_t>(0, ToNumber<std::int64_t>(row[2])));
            completedSinceLoad = true;
            ++player.completions;
        } else if (name == "reward_video") {
            ++figures.videos;
            ++figures.videosByType[row[3]];
            ++player.videos;
        } else if (name == "unlock_tool") {
            ++figures.shopUnlocks;
        }
    }
    data.players = players.size();
    // The sets count an install once per level however often it loaded it. No entry is added here,
    // since the load that filled a set also created its level.
    for (auto& [level, installs] : reached) {
        data.levels[level].players = installs.size();
    }

    std::map<std::string, Cohort> cohorts;
    for (const auto& [id, player] : players) {
        Cohort& cohort = cohorts[DayOf(player.firstTime)];
        // Calendar days are compared, not spans of 24 hours: a first event on day 100 needs one on
        // day 101 for day1 and one on day 107 for day7; day 108 counts for neither.
        const std::int64_t first = player.firstTime / 86'400;
        ++cohort.installs;
        cohort.day1 += player.days.contains(first + 1) ? 1u : 0u;
        cohort.day7 += player.days.contains(first + 7) ? 1u : 0u;
    }
    for (auto& [day, cohort] : cohorts) {
        cohort.day = day;
        data.cohorts.push_back(cohort);
    }

    std::map<std::string, std::map<std::int64_t, ConfigGroup>> groups;
    for (const auto& row : Rows(configs.body)) {
        const auto player = row.size() == 4 ? players.find(row[0]) : players.end();
        if (player == players.end()) {
            continue; // served, but no event arrived yet
        }
        ConfigGroup& group = groups[row[1]][ToNumber<std::int64_t>(row[2])];
        ++group.players;
        group.levelsReached += static_cast<std::uint64_t>(player->second.highestLevel);
        group.completions += player->second.completions;
        group.videos += player->second.videos;
    }
    for (auto& [key, values] : groups) {
        // Players without events are already left out here, so a key served with two values is
        // still dropped if only one of them has players with events.
        if (values.size() < 2) {
            continue;
        }
        for (auto& [value, group] : values) {
            group.key = key;
            group.value = value;
            data.config.push_back(group);
        }
    }
    return data;
}

} // namespace studio
