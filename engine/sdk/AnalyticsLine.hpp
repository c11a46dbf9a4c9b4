#pragma once

#include "engine/sdk/Analytics.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One event as one line of JSON, without the line end:
// {"name":"level_completed","params":{"play_time":59},"time":"2026-12-23T03:40:25.123Z"}
std::string ToJsonLine(const AnalyticsEvent& event);
// Null for a line that is not such an event (a line cut short by a crash).
std::optional<AnalyticsEvent> FromJsonLine(std::string_view line);
// The line as it is uploaded: the same members plus the install id and the
// line's sequence number, by which the studio counts players and keeps a
// line sent twice once. Null for a line that is not an event.
std::optional<std::string> ToUploadLine(std::string_view line, std::string_view installId,
                                        std::uint64_t sequence);

} // namespace engine
