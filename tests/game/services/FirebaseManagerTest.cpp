/*
 * Runs the remote configuration component in a scene against a local HTTP server, or against a
 * closed port for the offline case, and checks what its readers then get. Build creates the
 * component on a new object, StartAndSettle plays the first frame and waits for the client's
 * worker, and the assertions follow once nothing is in flight. Values come from the fetched reply,
 * from the file kept by an earlier run or from the table of defaults. The debug flag, the current
 * instance and the analytics client are process-wide, so the tests also care about when these are
 * set and cleared.
 */
#include "game/services/FirebaseManager.hpp"

#include "engine/core/Scene.hpp"
#include "engine/sdk/Analytics.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/scene/GameLinks.hpp"
#include "tests/engine/sdk/LogCapture.hpp"
#include "tests/engine/sdk/LoopbackServer.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace spritz {
namespace {

using namespace std::chrono_literals;

// A FirebaseManager on its own object over a client of the given URL, its
// kept values in the test's folder.
class FirebaseManagerTest : public ::testing::Test {
  protected:
    // The flag is static and outlives the test, so a test that turned it on would otherwise change
    // what later ones log.
    ~FirebaseManagerTest() override { GlobalConfig::isDebugMode = false; }

    // The returned reference belongs to the scene and dies with it or with the object. Calls
    // within one test share the same store file, which lets a second manager stand for the next
    // run of the game.
    FirebaseManager& Build(engine::Scene& scene, std::string url,
                           std::shared_ptr<engine::AnalyticsSink> analytics = nullptr) {
        engine::RemoteConfigOptions options;
        options.url = std::move(url);
        options.timeout = 2'000ms;
        options.storeFile = m_folder / "remote_config.json";
        return scene.CreateObject("FirebaseManager")
            .AddComponent<FirebaseManager>(std::make_unique<engine::RemoteConfigClient>(options),
                                           std::move(analytics));
    }
    // The first frame starts the manager; then everything it asked of the
    // client's worker runs to the end.
    static void StartAndSettle(engine::Scene& scene, FirebaseManager& manager) {
        // The frame has to come before the wait: the worker has nothing to do until the manager
        // has started, so the reverse order would return at once and leave the assertions racing
        // the fetch.
        scene.RunUpdate();
        manager.m_FirebaseRemoteConfigManager->client().WaitUntilIdle();
    }

    test_support::TempFolder m_folder;
};

TEST_F(FirebaseManagerTest, AFetchedHardLevelIsWhatTheNextLevelReads) {
    // The callback line expected at the end is logged in debug mode; the offline test leaves the
    // flag off and expects none.
    GlobalConfig::isDebugMode = true;
    test_support::LoopbackServer server;
    server.SetReply(200, R"({"enable_hard_level": 1})");
    test_support::LogCapture log;
    engine::Scene scene;
    FirebaseManager& manager = Build(scene, server.Url("/config"));
    StartAndSettle(scene, manager);

    EXPECT_EQ(manager.dependencyStatus.load(), engine::DependencyStatus::Available);
    EXPECT_EQ(manager.GetConfigValue(FirebaseManager::key_enable_hard_level).LongValue(), 1);
    // The level object asks through the same instance at its start.
    EXPECT_EQ(MakeWaterSplashLinks()->HardLevelSetting(), std::optional<std::int64_t>(1));
    // One request covers both reads above, so reading a value uses what was already fetched and
    // does not go back to the server.
    EXPECT_EQ(server.requestCount(), 1u);

    EXPECT_EQ(log.CountExactly("Fetching data..."), 1u);
    EXPECT_EQ(log.CountExactly("Fetch completed successfully!"), 1u);
    // The match stops at the first digits of the time because the rest differs from run to run.
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time 20"));
    EXPECT_EQ(log.CountExactly("Remote Config Callback"), 1u);
}

// A key with the whole number it must give when nothing has been fetched.
struct DefaultCase {
    const char* key;
    std::int64_t value;
};

TEST_F(FirebaseManagerTest, WithNoNetworkEveryReaderSeesTheTableOfDefaults) {
    test_support::LogCapture log;
    engine::Scene scene;
    FirebaseManager& manager = Build(scene, test_support::UrlOfClosedPort());
    StartAndSettle(scene, manager);

    const DefaultCase defaults[] = {
        {"ads_min_level_config", 3},         {"ads_min_level_config_2", 8},
        {"ads_min_time_config", 60},         {"ads_min_time_config_2", 50},
        {"ads_min_time_android_config", 60}, {"ads_min_time_android_config_2", 60},
        {"enable_inters_instead", 1},        {"daily_collection_min_level", 8},
        {"min_level_completed", 3},          {"enable_hard_level", 0},
    };
    // The count ties this list to the real table: a default added there without a row here fails
    // before the loop starts.
    ASSERT_EQ(FirebaseManager::DefaultConfigs().size(), std::size(defaults));
    for (const DefaultCase& expected : defaults) {
        const engine::ConfigValue value = manager.GetConfigValue(expected.key);
        EXPECT_EQ(value.LongValue(), expected.value) << expected.key;
        EXPECT_DOUBLE_EQ(value.DoubleValue(), static_cast<double>(expected.value)) << expected.key;
        // The number alone could also have come from a fetch, so the source is checked as well.
        EXPECT_EQ(value.Source(), engine::ValueSource::DefaultValue) << expected.key;
        EXPECT_EQ(FirebaseManager::DefaultConfigValue(expected.key).LongValue(), expected.value)
            << expected.key;
    }
    EXPECT_EQ(log.CountExactly("Fetch encountered an error."), 1u);
    EXPECT_EQ(log.CountExactly("Fetch failed for unknown reason"), 1u);
    EXPECT_EQ(log.CountExactly("Remote Config Callback"), 0u); // debug mode is off
    // An unknown key reads as 0, the same number as the default of enable_hard_level, so a zero by
    // itself does not prove that a key exists.
    EXPECT_EQ(FirebaseManager::DefaultConfigValue("no_such_key").LongValue(), 0);
}

TEST_F(FirebaseManagerTest, AReadBeforeTheFirstFrameGetsTheDefault) {
    engine::Scene scene;
    FirebaseManager& manager = Build(scene, test_support::UrlOfClosedPort());
    // No frame has run and nothing was fetched, yet the answers are 3 and 1 rather than 0, so
    // callers that read early do not have to wait for the manager's start.
    EXPECT_EQ(manager.GetConfigValue(FirebaseManager::key_ads_min_level_config).LongValue(), 3);
    EXPECT_EQ(manager.GetConfigValue(FirebaseManager::key_enable_inters_instead).LongValue(), 1);
}

TEST_F(FirebaseManagerTest, AThrottledFetchSaysUntilWhen) {
    test_support::LoopbackServer server;
    server.SetAnswer([](const httplib::Request&, httplib::Response& response) {
        response.status = 429;
        // The header gives a delay in seconds, here five minutes, while the log line checked below
        // names a point in time.
        response.set_header("Retry-After", "300");
    });
    test_support::LogCapture log;
    engine::Scene scene;
    FirebaseManager& manager = Build(scene, server.Url("/config"));
    StartAndSettle(scene, manager);
    EXPECT_TRUE(log.Contains("Fetch throttled until 20"));
    // A refused fetch leaves the default of 3 readable.
    EXPECT_EQ(manager.GetConfigValue(FirebaseManager::key_ads_min_level_config).LongValue(), 3);
}

TEST_F(FirebaseManagerTest, AnAbsurdRemoteValueIsLoggedAndTheDefaultStays) {
    test_support::LoopbackServer server;
    // Three of the four entries must be refused: one is negative, one is far too large and one is
    // a number written as a string. The last is valid and differs from its default of 1, which
    // shows that refusal works key by key and does not discard the whole reply.
    server.SetReply(200, R"({"ads_min_time_android_config": -60, "daily_collection_min_level": 9999999,
                             "ads_min_level_config": "5", "enable_inters_instead": 0})");
    test_support::LogCapture log;
    engine::Scene scene;
    FirebaseManager& manager = Build(scene, server.Url("/config"));
    StartAndSettle(scene, manager);
    EXPECT_EQ(manager.GetConfigValue(FirebaseManager::key_ads_min_time_android_config).LongValue(), 60);
    EXPECT_EQ(manager.GetConfigValue(FirebaseManager::key_daily_collection_min_level).LongValue(), 8);
    // If strings were converted, this would read 5.
    EXPECT_EQ(manager.GetConfigValue(FirebaseManager::key_ads_min_level_config).LongValue(), 3);
    EXPECT_EQ(manager.GetConfigValue(FirebaseManager::key_enable_inters_instead).LongValue(), 0);
    EXPECT_TRUE(log.Contains("\"ads_min_time_android_config\" = -60 is outside 0..86400"));
    EXPECT_TRUE(log.Contains("\"ads_min_level_config\" is a string"));
}

TEST_F(FirebaseManagerTest, FetchedValuesAreReadInTheNextRunEvenOffline) {
    {
        // The inner scope ends the first run: the scene goes first, then the server, and what is
        // left for the next run is the file in the test's folder.
        test_support::LoopbackServer server;
        server.SetReply(200, R"({"daily_collection_min_level": 4})");
        engine::Scene scene;
        StartAndSettle(scene, Build(scene, server.Url("/config")));
    }
    engine::Scene nextRun;
    FirebaseManager& manager = Build(nextRun, test_support::UrlOfClosedPort());
    // Read before any frame, so the 4 can come neither from a new fetch nor from the default,
    // which is 8. The second read shows that the failed fetch does not wipe the kept value.
    EXPECT_EQ(manager.GetConfigValue(FirebaseManager::key_daily_collection_min_level).LongValue(), 4);
    StartAndSettle(nextRun, manager);
    EXPECT_EQ(manager.GetConfigValue(FirebaseManager::key_daily_collection_min_level).LongValue(), 4);
}

TEST_F(FirebaseManagerTest, AServiceThatIsNotReadyMakesNoFetch) {
    GlobalConfig::isDebugMode = true;
    test_support::LoopbackServer server;
    server.SetReply(200, R"({"enable_hard_level": 1})");
    test_support::LogCapture log;
    engine::Scene scene;
    FirebaseManager& manager = Build(scene, server.Url("/config"));
    // The steps are called by hand and no frame is run, so the test can hand in a status of its
    // own choosing.
    manager.SetupDefaultConfigs();
    manager.OnDependencyStatus(engine::DependencyStatus::UnavailableMissing);
    // Waiting matters even though no fetch is expected: one made by mistake would have time to
    // reach the server and be counted.
    manager.m_FirebaseRemoteConfigManager->client().WaitUntilIdle();

    EXPECT_EQ(manager.dependencyStatus.load(), engine::DependencyStatus::UnavailableMissing);
    EXPECT_EQ(server.requestCount(), 0u);
    // The server would have answered 1, so 0 confirms that its reply was not used.
    EXPECT_EQ(manager.GetConfigValue(FirebaseManager::key_enable_hard_level).LongValue(), 0);
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    EXPECT_EQ(log.CountExactly("Fetching data..."), 0u);
}

TEST_F(FirebaseManagerTest, TheInstanceAndItsAnalyticsClientLastAsLongAsItsObject) {
    struct Sink : engine::AnalyticsSink {
        void Send(const engine::AnalyticsEvent&) override {}
    };
    // Held here as well, so that the last checks see the client slot being cleared and not merely
    // a sink that has died.
    auto sink = std::make_shared<Sink>();
    engine::Scene scene;
    EXPECT_EQ(FirebaseManager::Instance(), nullptr);
    FirebaseManager& manager = Build(scene, "", sink);
    EXPECT_EQ(FirebaseManager::Instance(), &manager);
    EXPECT_TRUE(manager.gameObject().survivesSceneChange());
    EXPECT_EQ(engine::Analytics::Client(), sink);

    // A second manager does not take over the instance, and its destruction must not clear a
    // pointer that belongs to the first.
    FirebaseManager& second = scene.CreateObject("Another").AddComponent<FirebaseManager>();
    EXPECT_EQ(FirebaseManager::Instance(), &manager);
    scene.Destroy(second.gameObject());
    scene.FlushDestroys();
    EXPECT_EQ(FirebaseManager::Instance(), &manager);

    scene.Destroy(manager.gameObject());
    scene.FlushDestroys();
    EXPECT_EQ(FirebaseManager::Instance(), nullptr);
    EXPECT_EQ(engine::Analytics::Client(), nullptr);
    // With no manager the setting is absent, which is a different answer from 0, the setting being
    // off.
    EXPECT_EQ(MakeWaterSplashLinks()->HardLevelSetting(), std::nullopt);
}

} // namespace
} // namespace spritz
