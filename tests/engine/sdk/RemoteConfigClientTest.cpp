/*
 * Runs a remote config client against an HTTP server on the same machine and checks which value a
 * key reads: the registered default, the last activated answer, or 0 for an unregistered key. Most
 * tests build the client with MakeClient, send a request through FetchAndWait, which also
 * activates the answer, and then read values, fetch info and captured log lines. Callbacks write
 * to locals of the test, so WaitUntilIdle or Shutdown has to return before those locals are read.
 * Clients built in one test share one store file, which lets a second client play the next run.
 */
#include "engine/sdk/RemoteConfigClient.hpp"

#include "tests/engine/sdk/LogCapture.hpp"
#include "tests/engine/sdk/LoopbackServer.hpp"
#include "tests/support/TempFolder.hpp"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace engine {
namespace {

using namespace std::chrono_literals;

// The three numbers are the default and the lowest and highest value accepted: for
// daily_collection_min_level 12 is taken, while -3 and -50 are refused. enable_hard_level is given
// a default and no bounds here.
const std::map<std::string, ConfigDefault> kDefaults = {
    {"enable_hard_level", ConfigDefault{0}},
    {"daily_collection_min_level", ConfigDefault{8, 0, 100'000}},
};

class RemoteConfigClientTest : public ::testing::Test {
  protected:
    // Defaults are registered before the client is handed out, so a test can read at once without
    // fetching. An empty url gives a client whose fetches fail as Invalid.
    std::unique_ptr<RemoteConfigClient> MakeClient(std::string url,
                                                   std::chrono::milliseconds timeout = 2'000ms) {
        RemoteConfigOptions options;
        options.url = std::move(url);
        options.timeout = timeout;
        options.storeFile = m_folder / "remote_config.json";
        auto client = std::make_unique<RemoteConfigClient>(options);
        client->SetDefaults(kDefaults);
        return client;
    }

    // Fetches as the game does (always from the service) and waits for the
    // continuation; then activates what came.
    static FetchTask FetchAndWait(RemoteConfigClient& client) {
        std::optional<FetchTask> seen;
        client.FetchAsync(0s, [&seen](const FetchTask& task) { seen = task; });
        // The callback holds a reference to the local above, so reading it or leaving before the
        // client is idle would race with the callback.
        client.WaitUntilIdle();
        EXPECT_TRUE(seen.has_value());
        // Runs after a failed fetch too; the failure tests rely on this changing no value and
        // writing no file.
        client.Activate();
        return seen.value_or(FetchTask{});
    }

    test_support::TempFolder m_folder;
};

TEST_F(RemoteConfigClientTest, ReadsTheDefaultsBeforeAnyFetch) {
    auto client = MakeClient("");
    EXPECT_EQ(client->GetValue("daily_collection_min_level").LongValue(), 8);
    EXPECT_EQ(client->GetValue("daily_collection_min_level").Source(), ValueSource::DefaultValue);
    EXPECT_DOUBLE_EQ(client->GetValue("daily_collection_min_level").DoubleValue(), 8.0);
    EXPECT_EQ(client->GetValue("never_registered").LongValue(), 0);
    EXPECT_EQ(client->GetValue("never_registered").Source(), ValueSource::StaticValue);
}

TEST_F(RemoteConfigClientTest, AFetchedValueIsReadOnlyOnceActivated) {
    test_support::LoopbackServer server;
    server.SetReply(200, R"({"enable_hard_level": 1})");
    auto client = MakeClient(server.Url("/config"));
    std::optional<FetchTask> seen;
    client->FetchAsync(0s, [&seen](const FetchTask& task) { seen = task; });
    client->WaitUntilIdle();
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->IsCompleted);
    EXPECT_FALSE(seen->IsFaulted || seen->IsCanceled);
    EXPECT_EQ(client->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(client->GetValue("enable_hard_level").LongValue(), 0);

    EXPECT_TRUE(client->Activate());
    EXPECT_EQ(client->GetValue("enable_hard_level").LongValue(), 1);
    EXPECT_EQ(client->GetValue("enable_hard_level").Source(), ValueSource::RemoteValue);
    EXPECT_FALSE(client->Activate()); // nothing new
}

// The first call asks the server; the second finds an answer fetched moments ago and goes straight
// to activating it. Without that reuse the request count would be 2. Reading 1 shows that
// activation still happens when no new request is made.
TEST_F(RemoteConfigClientTest, FetchAndActivateUsesTheFreshFetchWithoutAskingAgain) {
    test_support::LoopbackServer server;
    server.SetReply(200, R"({"enable_hard_level": 1})");
    auto client = MakeClient(server.Url("/config"));
    client->FetchAsync(0s);
    client->FetchAndActivateAsync();
    client->WaitUntilIdle();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(client->GetValue("enable_hard_level").LongValue(), 1);
}

struct FailureCase {
    const char* label;
    int status;       // 0: the server is down
    const char* body; // answer of a server that is up
    FetchFailureReason reason;
    const char* logged;
};

class RemoteConfigFailureTest : public RemoteConfigClientTest,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteConfigFailureTest, AFailedFetchIsLoggedAndTheDefaultsStay) {
    const FailureCase& failure = GetParam();
    test_support::LogCapture log;
    // Declared outside the if below, so that a started server lives to the end of the test and is
    // still up during the fetch.
    std::optional<test_support::LoopbackServer> server;
    std::string url = test_support::UrlOfClosedPort();
    if (failure.status != 0) {
        server.emplace();
        server->SetReply(failure.status, failure.body);
        url = server->Url("/config");
    }
    auto client = MakeClient(url);
    const FetchTask task = FetchAndWait(*client);
    EXPECT_TRUE(task.IsFaulted);
    EXPECT_FALSE(task.IsCompleted);
    EXPECT_EQ(client->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(client->Info().lastFetchFailureReason, failure.reason);
    // The error500 row sends a valid body with 1, so reading 0 here shows that the body of an
    // error answer is not taken.
    EXPECT_EQ(client->GetValue("enable_hard_level").LongValue(), 0);
    EXPECT_EQ(client->GetValue("daily_collection_min_level").LongValue(), 8);
    EXPECT_TRUE(log.Contains(failure.logged));
    // FetchAndWait has already called Activate, so this also shows that activating after a failure
    // creates no store file.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "remote_config.json"));
}

// The last argument makes each label part of a test name, so a new label must be unique and made
// of letters and digits. The throttled row sends no Retry-After header: status 429 alone gives the
// Throttled reason.
INSTANTIATE_TEST_SUITE_P(
    Failures, RemoteConfigFailureTest,
    ::testing::Values(FailureCase{"down", 0, "", FetchFailureReason::Error, "failed"},
                      FailureCase{"error500", 500, R"({"enable_hard_level": 1})", FetchFailureReason::Error,
                                  "answered status 500"},
                      FailureCase{"garbage", 200, "<html>oops</html>", FetchFailureReason::Error,
                                  "not valid JSON"},
                      FailureCase{"array", 200, "[1]", FetchFailureReason::Error, "not a JSON object"},
                      FailureCase{"throttled", 429, "", FetchFailureReason::Throttled, "not asking again"}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.label; });

TEST_F(RemoteConfigClientTest, NoUrlMeansNoFetchAndTheDefaults) {
    test_support::LogCapture log;
    auto client = MakeClient("");
    EXPECT_TRUE(FetchAndWait(*client).IsFaulted);
    EXPECT_EQ(client->Info().lastFetchFailureReason, FetchFailureReason::Invalid);
    EXPECT_EQ(client->GetValue("daily_collection_min_level").LongValue(), 8);
    EXPECT_TRUE(log.Contains("no URL"));
}

TEST_F(RemoteConfigClientTest, ASlowServerTimesOutAndTheDefaultsStay) {
    test_support::LoopbackServer server;
    // The handler blocks before it writes its answer, so the client's 200 ms run out first. The
    // held answer carries 1, so a read of 0 means nothing of it was taken.
    server.SetAnswer([&server](const httplib::Request&, httplib::Response& response) {
        server.HoldUntilReleased();
        response.set_content(R"({"enable_hard_level": 1})", "application/json");
    });
    test_support::LogCapture log;
    auto client = MakeClient(server.Url("/config"), 200ms);
    EXPECT_TRUE(FetchAndWait(*client).IsFaulted);
    EXPECT_EQ(client->GetValue("enable_hard_level").LongValue(), 0);
    EXPECT_TRUE(log.Contains("timed out"));
}

TEST_F(RemoteConfigClientTest, AWrongTypeOrAbsurdValueKeepsTheLastGoodValue) {
    test_support::LoopbackServer server;
    server.SetReply(200, R"({"enable_hard_level": 1, "daily_collection_min_level": 12})");
    auto client = MakeClient(server.Url("/config"));
    ASSERT_TRUE(FetchAndWait(*client).IsCompleted);

    test_support::LogCapture log;
    server.SetReply(200, R"({"enable_hard_level": "yes", "daily_collection_min_level": -3})");
    // The fetch as a whole succeeds, because values are judged key by key and a refused one leaves
    // what was active before. "yes" is not a number, so 1 stays; -3 is below 0, so 12 stays and
    // not the default 8.
    EXPECT_TRUE(FetchAndWait(*client).IsCompleted);
    EXPECT_EQ(client->GetValue("enable_hard_level").LongValue(), 1);
    EXPECT_EQ(client->GetValue("daily_collection_min_level").LongValue(), 12);
    EXPECT_TRUE(log.Contains("\"enable_hard_level\" is a string"));
    EXPECT_TRUE(log.Contains("\"daily_collection_min_level\" = -3 is outside 0..100000"));

    // A key the service no longer sends goes back to its default.
    server.SetReply(200, R"({"daily_collection_min_level": 9})");
    // Absent and refused differ: the refused "yes" kept 1, but the missing key now reads its
    // default 0. 9 is within range and replaces 12.
    EXPECT_TRUE(FetchAndWait(*client).IsCompleted);
    EXPECT_EQ(client->GetValue("enable_hard_level").LongValue(), 0);
    EXPECT_EQ(client->GetValue("daily_collection_min_level").LongValue(), 9);
}

// The inner scope ends the first run: its client and server are gone before nextRun is built, so
// the 1 it reads has to come from the store file.
TEST_F(RemoteConfigClientTest, ActivatedValuesAreReadInTheNextRunBeforeAnyFetch) {
    {
        test_support::LoopbackServer server;
        server.SetReply(200, R"({"enable_hard_level": 1})");
        auto client = MakeClient(server.Url("/config"));
        ASSERT_TRUE(FetchAndWait(*client).IsCompleted);
    }
    auto nextRun = MakeClient(test_support::UrlOfClosedPort());
    EXPECT_EQ(nextRun->GetValue("enable_hard_level").LongValue(), 1);
    EXPECT_EQ(nextRun->GetValue("enable_hard_level").Source(), ValueSource::RemoteValue);
    // Offline in this run: the kept value stays.
    EXPECT_TRUE(FetchAndWait(*nextRun).IsFaulted);
    EXPECT_EQ(nextRun->GetValue("enable_hard_level").LongValue(), 1);
}

TEST_F(RemoteConfigClientTest, ABrokenOrOutOfRangeKeptFileFallsBackToTheDefaults) {
    const std::pair<const char*, const char*> files[] = {
        {"not json", "unreadable"},
        {R"({"values": [], "fetch_time": 1})", "unreadable"},
        {R"({"values": {"daily_collection_min_level": -50}, "fetch_time": 1})", "outside"},
    };
    for (const auto& [text, logged] : files) {
        {
            // Opening for output empties the previous row's file, and the inner scope closes the
            // stream so that the text is on disk before the client reads it.
            std::ofstream out(m_folder / "remote_config.json");
            out << text;
        }
        test_support::LogCapture log;
        auto client = MakeClient("");
        EXPECT_EQ(client->GetValue("daily_collection_min_level").LongValue(), 8) << text;
        EXPECT_TRUE(log.Contains(logged)) << text;
    }
}

TEST_F(RemoteConfigClientTest, AThrottledClientDoesNotAskAgainUntilItMayAndSaysUntilWhen) {
    test_support::LoopbackServer server;
    server.SetAnswer([](const httplib::Request&, httplib::Response& response) {
        response.status = 429;
        response.set_header("Retry-After", "120");
    });
    auto client = MakeClient(server.Url("/config"));
    // Taken before the request, so the throttling must end at least 120 s later, as the
    // Retry-After header asks. The upper bound of 180 s leaves a minute for a slow run and still
    // catches a wait that is far too long.
    const auto before = std::chrono::system_clock::now();
    EXPECT_TRUE(FetchAndWait(*client).IsFaulted);
    EXPECT_EQ(client->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GE(client->Info().throttledEndTime, before + 120s);
    EXPECT_LT(client->Info().throttledEndTime, before + 180s);

    // The server would now answer well, but the client is still inside its 120 s, so the fetch
    // faults without a request and the count stays at 1.
    server.SetReply(200, R"({"enable_hard_level": 1})");
    EXPECT_TRUE(FetchAndWait(*client).IsFaulted);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(client->GetValue("enable_hard_level").LongValue(), 0);
}

TEST_F(RemoteConfigClientTest, ShuttingDownCancelsTheRequestInFlightAndWhatIsQueued) {
    test_support::LoopbackServer server;
    std::atomic<bool> holding{false};
    server.SetAnswer([&](const httplib::Request&, httplib::Response& response) {
        holding = true;
        server.HoldUntilReleased();
        response.set_content(R"({"enable_hard_level": 1})", "application/json");
    });
    auto client = MakeClient(server.Url("/config"), 60'000ms);
    std::atomic<int> canceled{0};
    auto count = [&canceled](const FetchTask& task) { canceled += task.IsCanceled ? 1 : 0; };
    client->FetchAsync(0s, count);
    client->FetchAsync(0s, count);
    // Waits until the first request has reached the handler. Shutting down earlier could find both
    // fetches still queued, and canceling a request in flight would go untested.
    while (!holding) {
        std::this_thread::yield();
    }
    client->Shutdown();
    // Read right after Shutdown without WaitUntilIdle, so Shutdown has to have run the callbacks
    // of both fetches before it returns.
    EXPECT_EQ(canceled, 2);
    EXPECT_EQ(client->GetValue("enable_hard_level").LongValue(), 0);
    client->FetchAsync(0s, count); // dropped after shutdown
    EXPECT_EQ(canceled, 2);
}

TEST_F(RemoteConfigClientTest, ReadinessIsReportedOnTheWorkerThread) {
    auto client = MakeClient("");
    // An optional, so a callback that never ran fails the comparison with Available. The thread
    // check alone would miss that, since an id that was never assigned differs from this thread's
    // id anyway.
    std::optional<DependencyStatus> status;
    std::thread::id reportedOn;
    client->CheckDependenciesAsync([&](DependencyStatus reported) {
        status = reported;
        reportedOn = std::this_thread::get_id();
    });
    client->WaitUntilIdle();
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_NE(reportedOn, std::this_thread::get_id());
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

} // namespace
} // namespace engine
