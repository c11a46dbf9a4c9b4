#include "engine/sdk/AnalyticsLine.hpp"

#include "engine/sdk/UtcTime.hpp"

#include <nlohmann/json.hpp>

namespace engine {

std::string ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::json line;
    line["name"] = event.name;
    line["params"] = nlohmann::json::object();
    if (event.value) {
        if (const auto* number = std::get_if<std::int64_t>(&*event.value)) {
            line["params"][event.parameter] = *number;
        } else {
            line["params"][event.parameter] = std::get<std::string>(*event.value);
        }
    }
    line["time"] = FormatUtcTime(event.time);
    // Replace, not throw, should a string parameter carry broken UTF-8.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<AnalyticsEvent> FromJsonLine(std::string_view text) {
    // The false turns exceptions off: bad text comes back as a discarded value.
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    // The contains tests must come first, since indexing a const object with an absent key is
    // undefined.
    if (line.is_discarded() || !line.is_object() || !line.contains("name") || !line["name"].is_string() ||
        !line.contains("params") || !line["params"].is_object() || line["params"].size() > 1) {
        return std::nullopt;
    }
    AnalyticsEvent event;
    event.name = line["name"].get<std::string>();
    for (const auto& [parameter, value] : line["params"].items()) {
        event.parameter = parameter;
        // Fractions, booleans, nulls and nested values reject the whole line. Empty params give an
        // event without a value, and "time" is not read back.
        if (value.is_number_integer()) {
            event.value = value.get<std::int64_t>();
        } else if (value.is_string()) {
            event.value = value.get<std::string>();
        } else {
            return std::nullopt;
        }
    }
    return event;
}

std::optional<std::string> ToUploadLine(std::string_view text, std::string_view installId,
                                        std::uint64_t sequence) {
    if (!FromJsonLine(text)) {
        return std::nullopt;
    }
    nlohmann::json line = nlohmann::json::parse(text);
    line["install"] = installId;
    line["seq"] = sequence;
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
