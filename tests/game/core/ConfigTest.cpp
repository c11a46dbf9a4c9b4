/*
 * Pins down the text of the storage keys and the way settings.json fills the advertising
 * identifiers. The key tests are pure string checks. The settings tests write JSON into temporary
 * folders, call LoadDeploymentSettings and then read the static fields of GlobalConfig. Those
 * fields outlive a single test, so the fixture clears them when it is torn down.
 */
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/Settings.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace spritz {
namespace {

// The id follows the base with no separator and no padding, so 1 gives "key_tool_unlocked1" and 12
// gives "key_tool_unlocked12". Saved progress is found by this text, so a changed format would
// lose it.
TEST(KeyStringTest, PerIdKeysAppendThePlainDecimalId) {
    const struct {
        std::string_view base;
        int id;
        const char* key;
    } cases[] = {
        {KeyString::KEY_TOOL_UNLOCKED, 0, "key_tool_unlocked0"},
        {KeyString::KEY_TOOL_UNLOCKED, 1, "key_tool_unlocked1"},
        {KeyString::KEY_TOOL_UNLOCKED, 12, "key_tool_unlocked12"},
        {KeyString::KEY_TOOL_UNLOCKED, 26, "key_tool_unlocked26"},
        {KeyString::KEY_GROUP_UNLOCKED, 11, "key_group_unlocked11"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyString::WithId(c.base, c.id), c.key);
    }
}

TEST(KeyStringTest, KeysAreDistinctLowerCaseNamesPrefixedKey) {
    // The list is written by hand: a new key is checked only once it is added here.
    const std::string_view keys[] = {
        KeyString::KEY_SETTING_MUSIC,
        KeyString::KEY_SETTING_SOUND,
        KeyString::KEY_SETTING_VIBRATE,
        KeyString::KEY_REMOVE_ADS,
        KeyString::KEY_FIRST_TIME,
        KeyString::KEY_RATE_US,
        KeyString::KEY_PLAYER_LEVEL,
        KeyString::KEY_MONEY,
        KeyString::KEY_KEY,
        KeyString::KEY_CURRENT_COLLECTION,
        KeyString::KEY_CURRENT_TOOL,
        KeyString::KEY_TOOL_UNLOCKED,
        KeyString::KEY_GROUP_UNLOCKED,
        KeyString::KEY_CURRENT_DAILY,
        KeyString::KEY_CURRENT_DAILY_LEVEL,
        KeyString::KEY_CURRENT_HOLIDAY,
        KeyString::KEY_CURRENT_HOLIDAY_LEVEL,
        KeyString::KEY_NEXT_TIME_DAILY,
        KeyString::KEY_DAILY_REWARD_PENDING,
        KeyString::KEY_HOLIDAY_PREVIEW_DUE,
        KeyString::KEY_UNLOCK_PRICE,
        KeyString::KEY_SPRAY_LEVEL,
        KeyString::KEY_SHOW_RATE_COUNT,
    };
    std::set<std::string_view> distinct;
    for (const auto key : keys) {
        EXPECT_EQ(key.substr(0, 4), "key_") << key;
        // Digits are refused too, so the digits at the end of a per-id key can only be the id.
        EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string_view::npos) << key;
        distinct.insert(key);
    }
    EXPECT_EQ(distinct.size(), std::size(keys));
}

class DeploymentSettingsTest : public ::testing::Test {
  protected:
    ~DeploymentSettingsTest() override { GlobalConfig::ApplySettings({}); }

    // The test framework builds a new fixture for each test, so both folders start without a
    // settings.json.
    engine::testing::TempFolder data;
    engine::testing::TempFolder content;
};

TEST_F(DeploymentSettingsTest, AdIdentifiersComeFromTheSettingsFile) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(content / "settings.json")
        << R"({"admob_app_id": "app-a", "interstitial_ads_id": "inter-b", "reward_ads_id": "reward-c",
              "banner_ads_id": "banner-d", "other_service_key": "k"})";
    const auto settings = LoadDeploymentSettings(data.path(), content.path());
    EXPECT_EQ(GlobalConfig::ADMOB_APP_ID, "app-a");
    EXPECT_EQ(GlobalConfig::INTERSTITIAL_ADS_ID, "inter-b");
    EXPECT_EQ(GlobalConfig::REWARD_ADS_ID, "reward-c");
    EXPECT_EQ(GlobalConfig::BANNER_ADS_ID, "banner-d");
    // A key that has no field in GlobalConfig stays readable through the returned settings.
    EXPECT_EQ(settings.GetString("other_service_key"), "k");
}

TEST_F(DeploymentSettingsTest, TheDataFolderFileWinsOverTheShippedOne) {
    std::ofstream(content / "settings.json") << R"({"reward_ads_id": "shipped"})";
    std::ofstream(data / "settings.json") << R"({"reward_ads_id": "tester"})";
    EXPECT_EQ(DeploymentSettingsPath(data.path(), content.path()), data / "settings.json");
    LoadDeploymentSettings(data.path(), content.path());
    EXPECT_EQ(GlobalConfig::REWARD_ADS_ID, "tester");
    // Neither file names this identifier, so it loads as empty.
    EXPECT_EQ(GlobalConfig::INTERSTITIAL_ADS_ID, "");
}

TEST_F(DeploymentSettingsTest, WithoutAUsableFileEveryIdentifierIsEmpty) {
    // The stale value shows that loading without a file overwrites the fields instead of leaving
    // them alone.
    GlobalConfig::REWARD_ADS_ID = "left over";
    EXPECT_TRUE(DeploymentSettingsPath(data.path(), content.path()).empty());
    LoadDeploymentSettings(data.path(), content.path());
    EXPECT_EQ(GlobalConfig::REWARD_ADS_ID, "");

    std::ofstream(content / "settings.json") << "{ broken";
    GlobalConfig::ADMOB_APP_ID = "left over";
    // With an empty data path, the lookup falls to the broken file in the content folder.
    LoadDeploymentSettings({}, content.path());
    EXPECT_EQ(GlobalConfig::ADMOB_APP_ID, "");
}

} // namespace
} // namespace spritz
