/*
 * Checks a batch of newline-separated JSON events and turns it into rows for ClickHouse, all or
 * nothing. CheckBatch hands the lines one by one to CheckLine, which returns the finished row or a
 * refusal; the first refusal drops the rows gathered so far and ends the work. One value of now
 * serves the whole batch, so its rows share their received time. Refusals carry an HTTP status:
 * 413 for a batch or line over its size or count limit, 400 for the rest.
 */
#include "studio/EventLine.hpp"

#include "engine/sdk/InstallId.hpp"

#include <charconv>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

namespace studio {
namespace {

using Clock = std::chrono::system_clock;

// Gives -1 when a character is not a digit, signs and spaces included. There is no bounds check:
// the caller must know that at + count lies within the text, as ParseUtc does from the length.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "2026-12-23T03:40:25Z" or with milliseconds, "2026-12-23T03:40:25.123Z".
std::optional<Clock::time_point> ParseUtc(std::string_view text) {
    // The length fixes the positions indexed below: with 20 characters the Z is at 19; with 24 the
    // dot is at 19, the milliseconds at 20 to 22 and the Z at 23.
    if (text.size() != 20 && text.size() != 24) {
        return std::nullopt;
    }
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
        text.back() != 'Z' || (text.size() == 24 && text[19] != '.')) {
        return std::nullopt;
    }
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    const int millis = text.size() == 24 ? Digits(text, 20, 3) : 0;
    if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millis < 0) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Month 13 and day 00 get past Digits and are refused here, as is 29 February outside leap
    // years.
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second} + std::chrono::milliseconds{millis};
}

Refusal Bad(std::size_t line, std::string_view why) {
    return {400, fmt::format("line {}: {}", line, why)};
}

// The row of one line, or why it is refused.
std::variant<std::string, Refusal> CheckLine(std::string_view text, std::size_t number, Clock::time_point now,
                                             const BatchLimits& limits) {
    // Tested before parsing, so an oversized line costs no parse.
    if (text.size() > limits.maxLineBytes) {
        return Refusal{
            413, fmt::format("line {}: {} bytes, more than {}", number, text.size(), limits.maxLineBytes)};
    }
    // With exceptions off, a syntax error comes back as a discarded value and becomes a refusal
    // instead of a throw.
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
        return Bad(number, "not a JSON object");
    }
    for (const auto& [member, value] : line.items()) {
        if (member != "name" && member != "params" && member != "time" && member != "install" &&
            member != "seq") {
            return Bad(number, "unknown member");
        }
    }
    const auto name = line.find("name");
    if (name == line.end() || !name->is_string() || !IsEventName(name->get_ref<const std::string&>())) {
        return Bad(number, "\"name\" is not 1-40 letters, digits or underscores starting with a letter");
    }
    const auto params = line.find("params");
    if (params == line.end() || !params->is_object() || params->size() > 1) {
        return Bad(number, "\"params\" is not an object of at most one member");
    }
    std::string param;
    std::int64_t valueInt = 0;
    std::string valueStr;
    // Runs at most once, as the size was tested above. Without a parameter the row keeps an empty
    // name, 0 and an empty string.
    for (const auto& [member, value] : params->items()) {
        if (!IsEventName(member)) {
            return Bad(number, "a parameter name is not 1-40 letters, digits or underscores");
        }
        param = member;
        if (value.is_number_integer()) {
            // Non-negative integers are held as unsigned, so 9223372036854775808 would not survive
            // the signed conversion. Integers beyond 64 bits are parsed as floating point and end
            // in the last branch.
            if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX) {
                return Bad(number, "an integer parameter out of range");
            }
            valueInt = value.get<std::int64_t>();
        } else if (value.is_string()) {
            valueStr = value.get<std::string>();
            if (valueStr.size() > limits.maxStringValueBytes) {
                return Bad(number, "a string parameter longer than allowed");
            }
        } else {
            return Bad(number, "a parameter is neither an integer nor a string");
        }
    }
    const auto time = line.find("time");
    const auto when = time != line.end() && time->is_string() ? ParseUtc(time->get_ref<const std::string&>())
                                                              : std::nullopt;
    if (!when) {
        return Bad(number, "\"time\" is not a UTC time such as 2026-12-23T03:40:25.123Z");
    }
    // The clock that stamped the event may run up to a day ahead of the one behind now.
    if (*when < limits.earliest || *when > now + std::chrono::hours(24)) {
        return Bad(number, "\"time\" is not a sane time");
    }
    const auto install = line.find("install");
    if (install == line.end() || !install->is_string() ||
        !engine::IsInstallId(install->get_ref<const std::string&>())) {
        return Bad(number, "\"install\" is not 32 lower-case hex digits");
    }
    const auto seq = line.find("seq");
    // Non-negative integers parse as unsigned, so -1 and 1.0 both fail here.
    if (seq == line.end() || !seq->is_number_unsigned()) {
        return Bad(number, "\"seq\" is not a whole number");
    }
    nlohmann::json row;
    row["install"] = *install;
    row["seq"] = seq->get<std::uint64_t>();
    row["name"] = *name;
    row["param"] = param;
    row["value_int"] = valueInt;
    row["value_str"] = valueStr;
    // Milliseconds are lost here, so within one second only seq tells the order of an install's
    // events.
    row["time"] = ClickHouseTime(*when);
    row["received"] = ClickHouseTime(now);
    // Without an indent, dump writes no raw line breaks and escapes those inside strings, so a row
    // is a single line.
    return row.dump();
}

} // namespace

bool IsEventName(std::string_view name) {
    // ASCII ranges keep the locale out of it and refuse the bytes of accented letters. CheckLine
    // applies the same rule to parameter names.
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (name.empty() || name.size() > 40 || !letter(name.front())) {
        return false;
    }
    for (const char c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    return true;
}

std::string ClickHouseTime(Clock::time_point time) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    // Subtracting the floored day leaves 0 to 86399 seconds for the clock part: 03:40:25.123 on
    // 2026-12-23 becomes "2026-12-23 03:40:25".
    const auto days = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss clock{seconds - days};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

CheckedBatch CheckBatch(std::string_view body, Clock::time_point now, const BatchLimits& limits) {
    CheckedBatch batch;
    const auto refuse = [&batch](Refusal refusal) {
        // A refused batch must not carry the rows accepted before the bad line.
        batch.rows.clear();
        batch.refused = true;
        batch.refusal = std::move(refusal);
        return batch;
    };
    if (body.size() > limits.maxBatchBytes) {
        return refuse(
            {413, fmt::format("{} bytes, more than {} in one batch", body.size(), limits.maxBatchBytes)});
    }
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        std::string_view text = body.substr(start, end - start);
        start = end + 1;
        // Lines may end in CRLF; once the "\r" is gone, a blank one is skipped instead of being
        // refused as JSON.
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        // Blank lines are numbered too, so a refusal names the line as it stands in the body,
        // while maxLines counts rows only.
        ++number;
        if (text.empty()) {
            continue;
        }
        // Exactly maxLines events pass; the next non-empty line is refused before it is parsed.
        if (batch.rows.size() == limits.maxLines) {
            return refuse({413, fmt::format("more than {} lines in one batch", limits.maxLines)});
        }
        auto checked = CheckLine(text, number, now, limits);
        if (auto* refusal = std::get_if<Refusal>(&checked)) {
            return refuse(std::move(*refusal));
        }
        batch.rows.push_back(std::move(std::get<std::string>(checked)));
    }
    // Reached by an empty body as well as by one of blank lines alone.
    if (batch.rows.empty()) {
        return refuse({400, "no event lines"});
    }
    return batch;
}

} // namespace studio
