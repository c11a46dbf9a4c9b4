#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Deployment settings (ad unit ids, service keys, URLs): a JSON object of text
// values, kept out of the code so each build can carry its own. A missing file
// gives no settings; a malformed file or a value that is not text is logged and
// skipped, so every setting falls back to its caller's default.
class SettingsFile {
  public:
    SettingsFile() = default;

    static SettingsFile Load(const std::filesystem::path& path);
    static SettingsFile Parse(std::string_view json, std::string_view origin);

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool Has(std::string_view key) const;

  private:
    std::map<std::string, std::string, std::less<>> m_values;
};

} // namespace engine
