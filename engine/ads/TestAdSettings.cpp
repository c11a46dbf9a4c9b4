/*
 * Fills a TestAdSettings from a settings file, starting from the defaults and overwriting only the
 * values that parse. FromSettings gives ReadBehaviour a key prefix for each format, and the two
 * small readers write straight into the field they are handed. Text they refuse leaves that field
 * alone, and the warning names the value kept.
 */
#include "engine/ads/TestAdSettings.hpp"

#include "engine/core/CharConv.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/SettingsFile.hpp"

#include <cmath>
#include <string>

namespace engine {
namespace {

// Longer than anyone waits for an ad; keeps a typo from freezing the screen.
constexpr double kMaxSeconds = 600.0;

// Only the exact texts "0" and "1" count; "true" is refused.
void ReadSwitch(const SettingsFile& settings, const std::string& key, bool& value) {
    if (!settings.Has(key)) {
        return;
    }
    const std::string text = settings.GetString(key);
    if (text == "1" || text == "0") {
        value = text == "1";
        return;
    }
    Log::Warning("Test ads: {} must be \"0\" or \"1\", not \"{}\"; keeping {}", key, text, value ? 1 : 0);
}

void ReadSeconds(const SettingsFile& settings, const std::string& key, double& value) {
    if (!settings.Has(key)) {
        return;
    }
    const std::string text = settings.GetString(key);
    double parsed = 0.0;
    const auto [end, error] = FromChars(text.data(), text.data() + text.size(), parsed);
    // The number must fill the whole text, so "5s" is refused. NaN needs the isfinite test, as it
    // compares false with both limits.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(parsed) || parsed < 0.0 ||
        parsed > kMaxSeconds) {
        Log::Warning("Test ads: {} must be seconds from 0 to {}, not \"{}\"; keeping {}", key, kMaxSeconds,
                     text, value);
        return;
    }
    value = parsed;
}

// The prefix and the short name make the key: "test_ads_rewarded_" and "length" give
// "test_ads_rewarded_length".
void ReadBehaviour(const SettingsFile& settings, const std::string& prefix, TestAdBehaviour& behaviour) {
    ReadSwitch(settings, prefix + "fill", behaviour.fill);
    ReadSwitch(settings, prefix + "load_error", behaviour.loadError);
    ReadSeconds(settings, prefix + "load_delay", behaviour.loadDelay);
    ReadSwitch(settings, prefix + "show_fails", behaviour.showFails);
    ReadSeconds(settings, prefix + "length", behaviour.length);
    ReadSeconds(settings, prefix + "close_after", behaviour.closeAfter);
}

} // namespace

TestAdSettings TestAdSettings::FromSettings(const SettingsFile& settings) {
    TestAdSettings result;
    ReadSwitch(settings, "test_ads_network", result.networkReachable);
    ReadBehaviour(settings, "test_ads_interstitial_", result.interstitial);
    ReadBehaviour(settings, "test_ads_rewarded_", result.rewarded);
    return result;
}

} // namespace engine
