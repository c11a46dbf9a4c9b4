/*
 * Keeps a fixed table of named player records, each with a function that writes a few prefs. A
 * caller finds one with FindStartRecord and runs its seed, which writes through Prefs to the store
 * in use at that moment, so the store must be set first. Keys that a seed doesn't write are left
 * as they were, which is why the records count on an empty store. Some seeds take their values
 * from the content counts or the time they are passed.
 */
#include "tests/explorer/StartRecords.hpp"

#include "engine/store/Prefs.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"

#include <algorithm>

namespace spritz::explorer {
namespace {

using engine::Prefs;

// An id outside the list, negative ones included, has 0 levels: with counts {5, 7}, id 1 gives 7
// and id 2 gives 0.
int CountAt(const std::vector<int>& counts, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < counts.size() ? counts[static_cast<std::size_t>(id)] : 0;
}

void Level(int level) {
    Prefs::SetInt(KeyString::KEY_PLAYER_LEVEL, level);
}

} // namespace

int ContentCounts::DailyLevels(int id) const {
    return CountAt(dailyLevels, id);
}

int ContentCounts::HolidayLevels(int id) const {
    return CountAt(holidayLevels, id);
}

const std::vector<StartRecord>& StartRecords() {
    // Level 12 opens every timed collection (the dailies from 9, the holiday from 3).
    static const std::vector<StartRecord> records = {
        {"fresh", [](const ContentCounts&, WallClock::time_point) {}},
        {"level_3", [](const ContentCounts&, WallClock::time_point) { Level(3); }},
        {"level_8", [](const ContentCounts&, WallClock::time_point) { Level(8); }},
        {"level_12_three_keys",
         [](const ContentCounts&, WallClock::time_point) {
             Level(12);
             // 3 is the top of the range the invariants allow for keys (0..3).
             Prefs::SetInt(KeyString::KEY_KEY, 3);
         }},
        {"daily_open", [](const ContentCounts&, WallClock::time_point) { Level(12); }},
        {"daily_last_level",
         [](const ContentCounts& counts, WallClock::time_point) {
             Level(12);
             // Levels count from 1, so the level count is also the last level's number; an empty
             // or absent collection 0 still gets level 1.
             Prefs::SetInt(KeyString::KEY_CURRENT_DAILY_LEVEL, std::max(counts.DailyLevels(0), 1));
         }},
        {"daily_finished_and_locked",
         [](const ContentCounts&, WallClock::time_point now) {
             Level(12);
             Prefs::SetInt(KeyString::KEY_CURRENT_DAILY, 1);
             // The lock is worked out from the `now` passed in, so it has to be the time the run's
             // own clock starts at.
             Prefs::SetString(KeyString::KEY_NEXT_TIME_DAILY, FormatLocalDateTime(EndOfLocalDay(now)));
         }},
        {"holiday_open", [](const ContentCounts&, WallClock::time_point) { Level(12); }},
        {"holiday_last_level",
         [](const ContentCounts& counts, WallClock::time_point) {
             Level(12);
             Prefs::SetInt(KeyString::KEY_CURRENT_HOLIDAY_LEVEL, std::max(counts.HolidayLevels(0), 1));
         }},
        {"holiday_finished",
         [](const ContentCounts& counts, WallClock::time_point) {
             Level(12);
             // One past the last id: with three collections, ids 0 to 2, this stores 3.
             Prefs::SetInt(KeyString::KEY_CURRENT_HOLIDAY, static_cast<int>(counts.holidayLevels.size()));
         }},
        {"paint_level", [](const ContentCounts&, WallClock::time_point) { Level(22); }},
        {"bonus_level", [](const ContentCounts&, WallClock::time_point) { Level(28); }},
        {"every_tool",
         [](const ContentCounts&, WallClock::time_point) {
             Level(12);
             for (int tool = 0; tool < GlobalConfig::MAX_TOOL; ++tool) {
                 Prefs::SetInt(KeyString::WithId(KeyString::KEY_TOOL_UNLOCKED, tool), 1);
             }
         }},
        {"level_70_every_group_done",
         [](const ContentCounts&, WallClock::time_point) {
             Level(70);
             for (int group = 0; group < GlobalConfig::MAX_GROUP; ++group) {
                 Prefs::SetInt(KeyString::WithId(KeyString::KEY_GROUP_UNLOCKED, group), 1);
             }
             // Also one past the last id, after the loop has unlocked 0 to MAX_GROUP - 1.
             Prefs::SetInt(KeyString::KEY_CURRENT_COLLECTION, GlobalConfig::MAX_GROUP);
         }},
        {"no_money",
         [](const ContentCounts&, WallClock::time_point) {
             Level(12);
             Prefs::SetInt(KeyString::KEY_MONEY, 0);
         }},
        {"plenty_of_money",
         [](const ContentCounts&, WallClock::time_point) {
             Level(12);
             Prefs::SetInt(KeyString::KEY_MONEY, 100000);
         }},
    };
    return records;
}

const StartRecord* FindStartRecord(std::string_view name) {
    const auto& records = StartRecords();
    const auto found =
        std::find_if(records.begin(), records.end(), [name](const StartRecord& r) { return r.name == name; });
    // The table is static and const, so the pointer stays good until the process ends.
    return found != records.end() ? &*found : nullptr;
}

} // namespace spritz::explorer
