#pragma once

#include "studio/ClickHouse.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace studio {

// What a designer balances by, from the events as the game sent them.
// Events are read in each install's own order (its sequence numbers): what
// happens after "play_level_N" and before the next level loads belongs to
// level N. Figures are counts, so the figures of shards add up.
struct LevelFigures {
    std::uint64_t players = 0;     // installs that loaded the level
    std::uint64_t loads = 0;       // "play_level_N"
    std::uint64_t completions = 0; // the first "level_completed" after a load
    std::uint64_t playSeconds = 0; // their "play_time"
    std::uint64_t videos = 0;      // "reward_video"
    std::uint64_t shopUnlocks = 0; // "unlock_tool" (money spent in the shop)
    std::map<std::string, std::uint64_t> videosByType;
    bool operator==(const LevelFigures&) const = default;
};

struct Cohort {
    std::string day; // "YYYY-MM-DD", UTC, of the install's first event
    std::uint64_t installs = 0;
    std::uint64_t day1 = 0; // came back the next day
    std::uint64_t day7 = 0; // came back a week later
    bool operator==(const Cohort&) const = default;
};

// Players split by the value of one remote-configuration key they were last
// served.
struct ConfigGroup {
    std::string key;
    std::int64_t value = 0;
    std::uint64_t players = 0;
    std::uint64_t levelsReached = 0; // the sum over its players of their highest level
    std::uint64_t completions = 0;
    std::uint64_t videos = 0;
    bool operator==(const ConfigGroup&) const = default;
};

struct DashboardData {
    std::uint64_t players = 0;
    std::uint64_t events = 0;
    std::map<std::string, std::uint64_t> eventsByName;
    std::map<int, LevelFigures> levels;
    // Completions, videos and unlocks in daily levels, after a second
    // completion without a load (holiday levels send no load event), or
    // before any load.
    LevelFigures elsewhere;
    std::vector<Cohort> cohorts;
    std::vector<ConfigGroup> config; // only keys players were served more than one value of
};

// Reads `eventsTable` and `configTable` (FINAL: each line once); null, logged,
// when ClickHouse does not answer.
std::optional<DashboardData> ReadDashboard(const ClickHouse& store, const std::string& eventsTable = "events",
                                           const std::string& configTable = "config_served");

// The page: the figures and the chart library inline, nothing fetched.
std::string DashboardHtml(const DashboardData& data, const std::string& title);

} // namespace studio
