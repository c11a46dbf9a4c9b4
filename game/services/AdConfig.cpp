/*
 * Reads ad settings from the live remote-configuration manager when one exists, and the ad-removal
 * flag from the preferences, where a missing entry counts as not bought.
 */
#include "game/services/AdConfig.hpp"

#include "engine/store/Prefs.hpp"
#include "game/core/KeyString.hpp"
#include "game/services/FirebaseManager.hpp"

namespace spritz {

engine::ConfigValue AdConfig(const char* key) {
    if (FirebaseManager* remote = FirebaseManager::Instance()) {
        return remote->GetConfigValue(key);
    }
    return FirebaseManager::DefaultConfigValue(key);
}

bool AdsRemoved() {
    return engine::Prefs::GetInt(KeyString::KEY_REMOVE_ADS, 0) != 0;
}

} // namespace spritz
