#pragma once

#include "content/Tools.hpp"

#include <string>

namespace engine {
class SettingsFile;
}

namespace spritz {

// The game's fixed numbers, its developer switches and the deployment
// settings of the ad network.
struct GlobalConfig {
    // Nominal number of normal levels; levels repeat through the level list.
    static constexpr int MAX_LEVEL = 100;
    // Shop tools are ids 0 ... MAX_NORMAL_TOOL - 1; box tools the rest up to MAX_TOOL - 1.
    static constexpr int MAX_NORMAL_TOOL = content::kShopToolCount;
    static constexpr int MAX_TOOL = content::kToolCount;
    static constexpr int MAX_GROUP = 12;
    // First money price of the shop's random unlock.
    static constexpr int UNLOCK_PRICE = 250;
    static constexpr int REWARD_COLLECTION = 100;
    static constexpr int REWARD_DAILY = 100;
    // Level from which the rate prompt may be offered.
    static constexpr int LEVEL_RATE = 3;
    static constexpr int MAX_DAILY = 6;
    // Progress gained in one stroke for a cool, great and perfect move.
    static constexpr float COOL_SCORE = 0.2f;
    static constexpr float GREAT_SCORE = 0.4f;
    static constexpr float PERFECT_SCORE = 0.65f;

    // Developer switches; a shipped game keeps these values.
    static inline bool isDebugMode = false;
    // Held for the ad code; the interstitial fallback of rewarded videos is
    // switched by remote configuration instead.
    static inline bool isShowIntersInsteadReward = true;
    static inline bool isCheatMoney = false;
    static inline bool isDebugPlayTime = false;

    // Ad network identifiers: deployment settings, empty until ApplySettings
    // reads them (the local test network serves any unit, the empty one too).
    static inline std::string ADMOB_APP_ID;
    static inline std::string INTERSTITIAL_ADS_ID;
    static inline std::string REWARD_ADS_ID;
    static inline std::string BANNER_ADS_ID;

    // Takes the identifiers from the settings file ("admob_app_id",
    // "interstitial_ads_id", "reward_ads_id", "banner_ads_id"); a missing one
    // becomes empty.
    static void ApplySettings(const engine::SettingsFile& settings);
};

} // namespace spritz
