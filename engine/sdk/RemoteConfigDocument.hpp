#pragma once

#include "engine/sdk/RemoteConfigClient.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using ConfigValues = std::map<std::string, std::int64_t, std::less<>>;
using ConfigRanges = std::map<std::string, ConfigDefault, std::less<>>;

struct ParsedRemoteConfig {
    ConfigValues values;
    // One line per member that was left out (wrong type, out of range, bad key).
    std::vector<std::string> problems;
    // Keys present with an unusable value: they keep their last good value.
    std::set<std::string, std::less<>> rejected;
};

// The largest document the client reads; an answer beyond it is refused.
inline constexpr std::size_t kMaxRemoteConfigBytes = 64 * 1024;

// Reads a remote-configuration document: a JSON object whose members are
// integers ({"new_menu": 1}). A member of another type, or outside
// the range its key has in `ranges` (32-bit for keys it does not list), is
// left out with a problem line. Null, with `error` set, when the text is not
// a JSON object at all.
std::optional<ParsedRemoteConfig> ParseRemoteConfig(std::string_view json, const ConfigRanges& ranges,
                                                    std::string& error);

} // namespace engine
