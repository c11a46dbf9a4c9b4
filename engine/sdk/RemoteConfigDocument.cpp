/*
 * Turns JSON text into range-checked integers in two stages. The text is refused as a whole, with
 * a reason in the error string, when it is too large, malformed, not an object or has too many
 * members. After that each member stands alone: a usable one lands in the values, an unusable one
 * costs only itself and adds a problem line.
 */
#include "engine/sdk/RemoteConfigDocument.hpp"

#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr std::size_t kMaxKeyLength = 100;
constexpr std::size_t kMaxMembers = 1000;

// Compares against ASCII ranges, so the locale plays no part and any byte of a multi-byte UTF-8
// character fails. Keys that pass can be quoted in problem lines without escaping.
bool IsPlainKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) {
        return false;
    }
    for (const char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> IntegerOf(const nlohmann::json& value) {
    // The unsigned test has to come first, because the library's integer test is also true for
    // unsigned numbers. Without the check below, 9223372036854775808 would turn negative in the
    // cast.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    // Reals end here too, so 1.0 is not taken as 1.
    return std::nullopt;
}

} // namespace

std::optional<ParsedRemoteConfig> ParseRemoteConfig(std::string_view json, const ConfigRanges& ranges,
                                                    std::string& error) {
    if (json.size() > kMaxRemoteConfigBytes) {
        error = fmt::format("document of {} bytes is larger than {}", json.size(), kMaxRemoteConfigBytes);
        return std::nullopt;
    }
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "not a JSON object of values";
        return std::nullopt;
    }
    if (document.size() > kMaxMembers) {
        error = fmt::format("{} members, more than {}", document.size(), kMaxMembers);
        return std::nullopt;
    }
    ParsedRemoteConfig parsed;
    for (const auto& [key, value] : document.items()) {
        if (!IsPlainKey(key)) {
            // The key's own text stays out of the problem line, and it is not added to the
            // rejected set.
            parsed.problems.push_back("a key that is empty, too long or not plain letters and digits");
            continue;
        }
        const std::optional<std::int64_t> number = IntegerOf(value);
        if (!number) {
            parsed.rejected.insert(key);
            parsed.problems.push_back(fmt::format("\"{}\" is a {}, not an integer", key, value.type_name()));
            continue;
        }
        const auto range = ranges.find(key);
        // Both limits are inclusive. A key without an entry gets the 32-bit defaults, so
        // 3000000000 is rejected unless the key's own range allows it.
        const ConfigDefault limits = range == ranges.end() ? ConfigDefault{} : range->second;
        if (*number < limits.min || *number > limits.max) {
            parsed.rejected.insert(key);
            parsed.problems.push_back(
                fmt::format("\"{}\" = {} is outside {}..{}", key, *number, limits.min, limits.max));
            continue;
        }
        parsed.values.emplace(key, *number);
    }
    return parsed;
}

} // namespace engine
