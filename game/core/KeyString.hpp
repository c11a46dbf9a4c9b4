#pragma once

#include <string>
#include <string_view>

namespace spritz {

// The names of the stored keys of the player record and the settings.
struct KeyString {
    static constexpr std::string_view KEY_SETTING_MUSIC = "key_setting_music";
    static constexpr std::string_view KEY_SETTING_SOUND = "key_setting_sound";
    static constexpr std::string_view KEY_SETTING_VIBRATE = "key_setting_vibrate";
    static constexpr std::string_view KEY_REMOVE_ADS = "key_remove_ads";
    // Declared for completeness; nothing is stored under it.
    static constexpr std::string_view KEY_FIRST_TIME = "key_first_time";
    static constexpr std::string_view KEY_RATE_US = "key_rate_us";
    static constexpr std::string_view KEY_PLAYER_LEVEL = "key_player_level";
    static constexpr std::string_view KEY_MONEY = "key_money";
    static constexpr std::string_view KEY_KEY = "key_key";
    static constexpr std::string_view KEY_CURRENT_COLLECTION = "key_current_collection";
    static constexpr std::string_view KEY_CURRENT_TOOL = "key_current_tool";
    static constexpr std::string_view KEY_TOOL_UNLOCKED = "key_tool_unlocked";
    static constexpr std::string_view KEY_GROUP_UNLOCKED = "key_group_unlocked";
    static constexpr std::string_view KEY_CURRENT_DAILY = "key_current_daily";
    static constexpr std::string_view KEY_CURRENT_DAILY_LEVEL = "key_current_daily_level";
    static constexpr std::string_view KEY_CURRENT_HOLIDAY = "key_current_holiday";
    static constexpr std::string_view KEY_CURRENT_HOLIDAY_LEVEL = "key_current_holiday_level";
    static constexpr std::string_view KEY_NEXT_TIME_DAILY = "key_next_time_daily";
    // The money of a completed daily collection not yet claimed (0: none owed).
    static constexpr std::string_view KEY_DAILY_REWARD_PENDING = "key_daily_reward_pending";
    // The holiday collection completed and not yet shown in its preview, as
    // its id + 1 (0: none): the preview, and the chest or gift after it, are owed.
    static constexpr std::string_view KEY_HOLIDAY_PREVIEW_DUE = "key_holiday_preview_due";
    static constexpr std::string_view KEY_UNLOCK_PRICE = "key_unlock_price";
    static constexpr std::string_view KEY_SPRAY_LEVEL = "key_spray_level";
    static constexpr std::string_view KEY_SHOW_RATE_COUNT = "key_show_rate_count";

    // A per-id key: the base key immediately followed by the id in plain
    // decimal, no separator ("key_tool_unlocked" and 12 give
    // "key_tool_unlocked12").
    static std::string WithId(std::string_view baseKey, int id);
};

} // namespace spritz
