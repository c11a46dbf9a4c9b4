/*
 * Keeps remote values and their fetch time on disk as one JSON object. Loading passes the kept
 * values through the same parser as a fetched document, so the same key and type rules hold; a bad
 * member is skipped, while a bad file gives null.
 */
#include "engine/sdk/RemoteConfigStore.hpp"

#include "engine/core/Log.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace engine {

std::optional<StoredRemoteConfig> LoadRemoteConfig(const std::filesystem::path& file) {
    std::error_code missing;
    // With the error code, a failed existence check reads as a missing file instead of throwing.
    if (file.empty() || !std::filesystem::exists(file, missing)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    // The order matters: indexing a constant JSON object needs the key to exist, so the contains
    // test guards it. A missing fetch time reads as JSON null and fails the integer test.
    if (document.is_discarded() || !document.is_object() || !document.contains("values") ||
        !document["values"].is_object() ||
        !document.value("fetch_time", nlohmann::json()).is_number_integer()) {
        Log::Warning("remote config: kept values in {} are unreadable; using the in-app defaults",
                     file.string());
        return std::nullopt;
    }
    std::string error;
    // The parser takes text, so the object is written out again. No ranges are passed, which
    // leaves the 32-bit default limits.
    const auto parsed = ParseRemoteConfig(document["values"].dump(), {}, error);
    if (!parsed) {
        Log::Warning("remote config: kept values in {}: {}; using the in-app defaults", file.string(), error);
        return std::nullopt;
    }
    for (const std::string& problem : parsed->problems) {
        Log::Warning("remote config: kept value skipped: {}", problem);
    }
    StoredRemoteConfig stored;
    stored.values = parsed->values;
    stored.fetchTime = std::chrono::system_clock::time_point(
        std::chrono::seconds(document["fetch_time"].get<std::int64_t>()));
    return stored;
}

bool SaveRemoteConfig(const std::filesystem::path& file, const StoredRemoteConfig& stored) {
    nlohmann::json document;
    // Set explicitly, because with no values to add the member would stay null and loading would
    // refuse the file.
    document["values"] = nlohmann::json::object();
    for (const auto& [key, value] : stored.values) {
        document["values"][key] = value;
    }
    // Whole seconds are stored, so a fetch at 12.9 s reads back as 12 s.
    document["fetch_time"] =
        std::chrono::duration_cast<std::chrono::seconds>(stored.fetchTime.time_since_epoch()).count();
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump() << '\n';
        // Flushing first brings buffered write errors into the stream state tested next. The
        // enclosing scope then closes the file before the rename, which Windows needs.
        out.flush();
        if (!out) {
            Log::Warning("remote config: could not write {}; values stay for this run only",
                         temporary.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Log::Warning("remote config: could not replace {}: {}", file.string(), error.message());
        return false;
    }
    return true;
}

} // namespace engine
