// Feeds any bytes to the deployment settings parser (settings.json, which a
// tester edits by hand) and checks what the services rely on: a document that
// is not a JSON object gives no settings, and every setting taken is a text
// member of the document with the document's value; members that are not text
// are left out, so the caller's default holds.
#include "engine/core/Log.hpp"
#include "engine/store/SettingsFile.hpp"
#include "fuzz/FuzzInput.hpp"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

using spritz::fuzz::AsText;
using spritz::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    const auto text = AsText(data, size);
    const engine::SettingsFile settings = engine::SettingsFile::Parse(text, "fuzz input");
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Check(!settings.Has("remote_config_url") && !settings.Has(""));
        return 0;
    }
    for (const auto& [key, value] : document.items()) {
        Check(settings.Has(key) == value.is_string());
        if (value.is_string()) {
            Check(settings.GetString(key, "\x01") == value.get<std::string>());
        }
    }
    return 0;
}
