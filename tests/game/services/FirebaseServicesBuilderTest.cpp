/*
 * Builds the remote services from deployment settings given as JSON and checks what each setting
 * switches on. BuildRemoteServices gets a context holding the parsed settings and a data folder,
 * and returns the configuration manager and the usage analytics starter living in the given scene.
 * Settle then runs the first frame and waits for the configuration client, after which values, log
 * lines and files can be checked. The tests cover full settings, no data folder, URLs of the wrong
 * kind and a malformed key.
 */
#include "engine/core/Scene.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/sdk/AnalyticsClient.hpp"
#include "engine/sdk/AnalyticsLine.hpp"
#include "engine/sdk/UsageAnalytics.hpp"
#include "engine/store/SettingsFile.hpp"
#include "game/scene/RemoteServicesBuilder.hpp"
#include "game/services/FirebaseManager.hpp"
#include "game/services/FlurryStart.hpp"
#include "tests/engine/sdk/LogCapture.hpp"
#include "tests/engine/sdk/LoopbackServer.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TextLines.hpp"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz {
namespace {

constexpr const char* kKey = "Q7RZ2KD9XW4MP6TN3B8V";

using test_support::LinesOf;

class FirebaseServicesBuilderTest : public ::testing::Test {
  protected:
    // The started state is static and shared by the process. It is reset on both sides, so a test
    // neither inherits a start from an earlier one nor leaves its own behind.
    FirebaseServicesBuilderTest() { engine::UsageAnalytics::Reset(); }
    ~FirebaseServicesBuilderTest() override { engine::UsageAnalytics::Reset(); }

    // Without a data folder the path is left empty, and the events are then logged without being
    // kept in a file.
    SceneContext Context(const std::string& settingsJson, bool withDataFolder = true) const {
        SceneContext ctx;
        ctx.settings = engine::SettingsFile::Parse(settingsJson, "test settings");
        ctx.dataDir = withDataFolder ? m_folder.path() : std::filesystem::path{};
        ctx.headless = true;
        return ctx;
    }
    // Runs the frame first, because the services start in it, and then waits for the fetch that
    // this start asked for.
    static void Settle(engine::Scene& scene, const RemoteServices& services) {
        scene.RunUpdate();
        services.firebase->m_FirebaseRemoteConfigManager->client().WaitUntilIdle();
    }

    test_support::TempFolder m_folder;
};

TEST_F(FirebaseServicesBuilderTest, BuildsTheServicesFromTheDeploymentSettings) {
    test_support::LoopbackServer config;
    config.SetReply(200, R"({"ads_min_level_config": 5})");
    test_support::LogCapture log;
    engine::Scene scene;
    // In the format string doubled braces give the literal braces of the JSON, and the single
    // pairs take the URL and the key.
    const RemoteServices services = BuildRemoteServices(
        scene, Context(fmt::format(R"({{"remote_config_url": "{}", "flurry_api_key": "{}"}})",
                                   config.Url("/config"), kKey)));
    ASSERT_NE(services.firebase, nullptr);
    ASSERT_NE(services.flurry, nullptr);
    EXPECT_EQ(FirebaseManager::Instance(), services.firebase);
    EXPECT_EQ(services.flurry->FLURRY_API_KEY, kKey);
    EXPECT_TRUE(services.flurry->gameObject().survivesSceneChange());
    Settle(scene, services);

    EXPECT_EQ(services.firebase->GetConfigValue(FirebaseManager::key_ads_min_level_config).LongValue(), 5);
    EXPECT_TRUE(engine::UsageAnalytics::IsStarted());
    EXPECT_EQ(engine::UsageAnalytics::StartedOptions().logLevel, 2);
    EXPECT_FALSE(engine::UsageAnalytics::StartedOptions().crashReporting);
    EXPECT_FALSE(engine::UsageAnalytics::StartedOptions().messaging);
    EXPECT_FALSE(log.Contains(kKey));

    engine::Analytics::LogEvent("level_completed", "play_time", std::int64_t{59});
    const auto lines = LinesOf(m_folder / "analytics.jsonl");
    // Exactly one line also means that starting the services wrote no event of its own. It is
    // parsed back before comparing, so the test depends on the event's content and not on how the
    // line is laid out.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(engine::FromJsonLine(lines[0]),
              (engine::AnalyticsEvent{
                  "level_completed", "play_time", engine::AnalyticsEvent::Value{std::int64_t{59}}, {}}));
    // The fetched configuration is kept in the same folder as the events.
    EXPECT_TRUE(std::filesystem::exists(m_folder / "remote_config.json"));
}

TEST_F(FirebaseServicesBuilderTest, WithoutADataFolderEventsAreOnlyLogged) {
    engine::Scene scene;
    const RemoteServices services = BuildRemoteServices(scene, Context("{}", false));
    Settle(scene, services);
    // The global client is held as the general sink type. The cast gives null if some other sink
    // was installed, hence the assertion before it is used.
    auto client = std::dynamic_pointer_cast<engine::AnalyticsClient>(engine::Analytics::Client());
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(client->keepsFile());
    // Capturing starts after the services have settled, so the line found below comes from the
    // event and not from the start-up.
    test_support::LogCapture log;
    engine::Analytics::LogEvent("unlock_tool");
    EXPECT_TRUE(log.Contains("\"name\":\"unlock_tool\""));
    EXPECT_EQ(services.firebase->GetConfigValue(FirebaseManager::key_enable_inters_instead).LongValue(), 1);
    EXPECT_FALSE(engine::UsageAnalytics::IsStarted()); // no key in the settings
}

TEST_F(FirebaseServicesBuilderTest, AUrlSettingThatIsNotTheWebIsIgnored) {
    {
        // The file is real and holds 1, and the block closes it before the services are built. Had
        // the file URL been followed, the setting below would read 1 and not its default of 0.
        std::ofstream out(m_folder / "values.json");
        out << R"({"enable_hard_level": 1})";
    }
    test_support::LogCapture log;
    engine::Scene scene;
    const RemoteServices services = BuildRemoteServices(
        scene,
        Context(fmt::format(R"({{"remote_config_url": "file://{}", "analytics_upload_url": "ftp://x/"}})",
                            (m_folder / "values.json").string())));
    Settle(scene, services);
    EXPECT_EQ(services.firebase->GetConfigValue(FirebaseManager::key_enable_hard_level).LongValue(), 0);
    EXPECT_TRUE(log.Contains("\"remote_config_url\" is not an http or https URL"));
    EXPECT_TRUE(log.Contains("\"analytics_upload_url\" is not an http or https URL"));
}

TEST_F(FirebaseServicesBuilderTest, AMalformedUsageAnalyticsKeyStartsNothingAndStaysOutOfTheLog) {
    test_support::LogCapture log;
    engine::Scene scene;
    const RemoteServices services =
        BuildRemoteServices(scene, Context(R"({"flurry_api_key": "q7rz2kd9xw4mp6tn3b8v-secret"})"));
    Settle(scene, services);
    EXPECT_FALSE(engine::UsageAnalytics::IsStarted());
    // The log may show the first four characters, enough to recognise which key was refused, but
    // the next check makes sure that the full text does not appear.
    EXPECT_TRUE(log.Contains("usage analytics: API key q7rz"));
    EXPECT_FALSE(log.Contains("q7rz2kd9xw4mp6tn3b8v-secret"));
}

} // namespace
} // namespace spritz
