/*
 * Turns a JSON file into a map of text settings and answers lookups from it. Load hands the file's
 * bytes to Parse, which keeps the string members, and GetString and Has then only read the map.
 * Bad JSON is logged and yields an empty SettingsFile, while one bad value costs only its own key.
 */
#include "engine/store/SettingsFile.hpp"

#include "engine/core/Log.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

SettingsFile SettingsFile::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Info("settings: no settings file at {}; every setting keeps its default", path.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

SettingsFile SettingsFile::Parse(std::string_view json, std::string_view origin) {
    SettingsFile settings;
    // The false turns off exceptions: a syntax error comes back as a discarded value, tested next.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("settings: {} is not a JSON object; every setting keeps its default", origin);
        return settings;
    }
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            Log::Warning("settings: '{}' in {} is not text; it keeps its default", key, origin);
            continue;
        }
        settings.m_values.emplace(key, value.get<std::string>());
    }
    return settings;
}

std::string SettingsFile::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = m_values.find(key);
    // A stored empty text still wins over the fallback.
    return found != m_values.end() ? found->second : std::string(fallback);
}

bool SettingsFile::Has(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

} // namespace engine
