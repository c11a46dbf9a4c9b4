#pragma once

#include "engine/ads/AdNetwork.hpp"

namespace engine {

class SettingsFile;

// How the local test network answers one format. Times are seconds of
// frame time (the network advances with the frames), so a run is the same
// on every machine.
struct TestAdBehaviour {
    bool fill = true;        // a load brings an ad (else: "no fill")
    bool loadError = false;  // a load fails with a network error
    double loadDelay = 0.5;  // from the load to its completion
    bool showFails = false;  // an ad that loaded cannot go on screen
    double length = 5.0;     // the ad plays this long
    double closeAfter = 3.0; // the close button appears after this long
};

struct TestAdSettings {
    bool networkReachable = true;
    TestAdBehaviour interstitial{};
    TestAdBehaviour rewarded{true, false, 0.5, false, 8.0, 3.0};

    const TestAdBehaviour& For(AdFormat format) const {
        return format == AdFormat::Rewarded ? rewarded : interstitial;
    }
    TestAdBehaviour& For(AdFormat format) { return format == AdFormat::Rewarded ? rewarded : interstitial; }

    // Reads the "test_ads_*" keys; a key that is missing or unreadable keeps
    // its default (an unreadable one is logged).
    static TestAdSettings FromSettings(const SettingsFile& settings);
};

} // namespace engine
