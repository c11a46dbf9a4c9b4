#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

// What a batch from the game may be; anything beyond is refused whole.
struct BatchLimits {
    std::size_t maxLineBytes = 16 * 1024; // the game never writes a longer line
    std::size_t maxBatchBytes = 1 << 20;
    std::size_t maxLines = 1000;
    std::size_t maxStringValueBytes = 256;
    // Events stamped before this or later than a day past the collector's
    // clock are refused: a broken device clock must not skew the days.
    std::chrono::system_clock::time_point earliest = std::chrono::sys_days{std::chrono::year{2020} / 1 / 1};
};

struct Refusal {
    int status = 400;    // 400 a bad line, 413 too large
    std::string message; // says which line and why, for the sender's log
};

struct CheckedBatch {
    std::vector<std::string> rows; // one JSONEachRow line each, no line end
    bool refused = false;
    Refusal refusal;
};

// Checks every line of an upload (each a JSON object: "name", "params" with at
// most one integer or short string member, "time" in UTC, "install" and
// "seq") and turns the accepted lines into rows of the events table. One bad
// line refuses the batch: nothing of it is stored, and the game keeps it.
CheckedBatch CheckBatch(std::string_view body, std::chrono::system_clock::time_point now,
                        const BatchLimits& limits = {});

// The same name rule as the game's: 1-40 letters, digits and underscores,
// starting with a letter.
bool IsEventName(std::string_view name);

// "YYYY-MM-DD hh:mm:ss" in UTC, as a DateTime column reads it.
std::string ClickHouseTime(std::chrono::system_clock::time_point time);

} // namespace studio
