/*
 * Keeps its object across scene changes and starts the usage-analytics service with crash
 * reporting, logging and messaging switched off.
 */
#include "game/services/FlurryStart.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/sdk/UsageAnalytics.hpp"

namespace spritz {

void FlurryStart::Awake() {
    gameObject().SetSurvivesSceneChange(true);
}

void FlurryStart::Start() {
    engine::UsageAnalyticsOptions options;
    options.crashReporting = false;
    options.logging = false;
    options.logLevel = 2; // verbose
    options.messaging = false;
    engine::UsageAnalytics::Start(FLURRY_API_KEY, options);
}

} // namespace spritz
