/*
 * Copies four ad identifiers from a loaded settings file into GlobalConfig's static strings,
 * replacing whatever an earlier call left there.
 */
#include "game/core/GlobalConfig.hpp"

#include "engine/store/SettingsFile.hpp"

namespace spritz {

void GlobalConfig::ApplySettings(const engine::SettingsFile& settings) {
    ADMOB_APP_ID = settings.GetString("admob_app_id");
    INTERSTITIAL_ADS_ID = settings.GetString("interstitial_ads_id");
    REWARD_ADS_ID = settings.GetString("reward_ads_id");
    BANNER_ADS_ID = settings.GetString("banner_ads_id");
}

} // namespace spritz
