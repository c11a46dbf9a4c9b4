#pragma once

#include "engine/sdk/ConfigValue.hpp"

namespace spritz {

// A remote-configuration value of the ad code: the live one, or the in-app
// default without a remote-configuration manager.
engine::ConfigValue AdConfig(const char* key);
// The player bought the removal of ads ("key_remove_ads").
bool AdsRemoved();

} // namespace spritz
