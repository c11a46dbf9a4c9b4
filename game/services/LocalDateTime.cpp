/*
 * Converts between time points and local calendar text through the C library, so results follow
 * the process's time zone.
 */
#include "game/services/LocalDateTime.hpp"

#include <ctime>
#include <fmt/format.h>
#include <iomanip>
#include <sstream>

namespace spritz {

namespace {

std::tm LocalTime(WallClock::time_point time) {
    const std::time_t seconds = WallClock::to_time_t(time);
    // localtime_r fills the caller's struct rather than a shared static one.
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

} // namespace

std::string FormatLocalDateTime(WallClock::time_point time) {
    const std::tm local = LocalTime(time);
    // tm_year counts from 1900 and tm_mon from 0.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<WallClock::time_point> ParseLocalDateTime(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) {
        return std::nullopt;
    }
    // -1 makes mktime work out whether daylight saving applies; the zero from initialisation would
    // claim it does not and shift summer times.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return WallClock::from_time_t(seconds);
}

WallClock::time_point EndOfLocalDay(WallClock::time_point time) {
    std::tm local = LocalTime(time);
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    // The day may change its offset after `time`, so the flag is worked out again.
    local.tm_isdst = -1;
    return WallClock::from_time_t(std::mktime(&local));
}

std::string CountdownText(std::chrono::seconds left) {
    const long long total = left.count() > 0 ? left.count() : 0;
    // Hours do not wrap at a day: 3725 seconds give "01:02:05" and 90000 give "25:00:00".
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, (total / 60) % 60, total % 60);
}

} // namespace spritz
