#pragma once

#include <string>

namespace spritz {

// How the layers above reach the services that have no screen of their own.

// The text of a text key in the current language; the key itself without a
// text table.
std::string TextOf(const std::string& key);
// Asks the ad controller for an interstitial (it applies its own pacing).
void AskForInterstitial();

} // namespace spritz
