#pragma once

#include "game/services/LocalDateTime.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace spritz::explorer {

// How many levels each daily and holiday collection of the content holds.
struct ContentCounts {
    std::vector<int> dailyLevels;
    std::vector<int> holidayLevels;
    int DailyLevels(int id) const;
    int HolidayLevels(int id) const;
};

// A player record an exploration starts from, written into an empty store.
struct StartRecord {
    std::string name;
    std::function<void(const ContentCounts&, WallClock::time_point now)> seed;
};

const std::vector<StartRecord>& StartRecords();
// Null when no record has that name.
const StartRecord* FindStartRecord(std::string_view name);

} // namespace spritz::explorer
