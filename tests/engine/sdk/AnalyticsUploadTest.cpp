#include "engine/sdk/AnalyticsClient.hpp"
#include "engine/sdk/AnalyticsLine.hpp"
#include "engine/sdk/InstallId.hpp"
#include "tests/engine/sdk/LoopbackServer.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TextLines.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

using test_support::Lines;
using test_support::LinesOf;

AnalyticsEvent Completed(std::int64_t seconds) {
    return AnalyticsEvent{"level_completed", "play_time", AnalyticsEvent::Value{seconds},
                          std::chrono::system_clock::now()};
}

// Bounded polling for what the uploader thread does; generous, since a
// sanitizer build is slow. Not a timing goal.
template <typename Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 1000; ++i) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

class AnalyticsUploadTest : public ::testing::Test {
  protected:
    AnalyticsClientOptions Options(std::string url) const {
        AnalyticsClientOptions options;
        options.file = m_folder / "analytics.jsonl";
        options.uploadUrl = std::move(url);
        options.batchSize = 3;
        options.uploadInterval = 20ms;
        options.firstRetryDelay = 10ms;
        options.maxRetryDelay = 40ms;
        options.timeout = 2'000ms;
        options.shutdownBudget = 300ms;
        return options;
    }
    std::vector<std::string> FileLines() const { return LinesOf(m_folder / "analytics.jsonl"); }

    // Every line the collector was sent, in order.
    static std::vector<std::string> Received(const test_support::LoopbackServer& server) {
        std::vector<std::string> all;
        for (const std::string& body : server.bodies()) {
            for (std::string& line : Lines(body)) {
                all.push_back(std::move(line));
            }
        }
        return all;
    }

    test_support::TempFolder m_folder;
};

TEST_F(AnalyticsUploadTest, LinesLeaveTheFileOnlyAfterTheCollectorAcceptedThem) {
    test_support::LoopbackServer server;
    std::atomic<int> answered{0};
    std::atomic<bool> accept{false};
    server.SetAnswer([&](const httplib::Request&, httplib::Response& response) {
        response.status = accept ? 204 : (answered % 2 == 0 ? 500 : 404);
        ++answered;
    });
    AnalyticsClient client(Options(server.Url("/collect")));
    for (int i = 0; i < 2; ++i) {
        client.Send(Completed(i));
    }
    ASSERT_TRUE(Eventually([&] { return answered >= 3; })); // refused, retried, refused again
    EXPECT_EQ(FileLines().size(), 2u);
    EXPECT_EQ(client.acceptedBatches(), 0u);

    accept = true;
    ASSERT_TRUE(Eventually([&] { return FileLines().empty(); }));
    EXPECT_EQ(client.acceptedBatches(), 1u);
    const auto last = Lines(server.bodies().back());
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(FromJsonLine(last[0]), Completed(0));
    EXPECT_EQ(FromJsonLine(last[1]), Completed(1));
    EXPECT_EQ(server.bodies().size(), static_cast<std::size_t>(answered.load()));
}

TEST_F(AnalyticsUploadTest, EventsGoInBatchesInTheOrderTheyWereSent) {
    test_support::LoopbackServer server;
    server.SetReply(200, "{}");
    AnalyticsClient client(Options(server.Url("/collect")));
    for (int i = 0; i < 7; ++i) {
        client.Send(Completed(i));
    }
    ASSERT_TRUE(Eventually([&] { return Received(server).size() == 7u; }));
    for (const std::string& body : server.bodies()) {
        EXPECT_LE(Lines(body).size(), 3u);
    }
    const auto received = Received(server);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(FromJsonLine(received[static_cast<std::size_t>(i)]), Completed(i)) << i;
    }
    EXPECT_TRUE(Eventually([&] { return FileLines().empty(); }));
}

TEST_F(AnalyticsUploadTest, LinesKeptWhileTheCollectorIsDownGoFirstInTheNextRun) {
    {
        AnalyticsClient offline(Options(test_support::UrlOfClosedPort()));
        offline.Send(Completed(1));
        offline.Send(Completed(2));
    }
    ASSERT_EQ(FileLines().size(), 2u);

    test_support::LoopbackServer server;
    server.SetReply(200, "");
    AnalyticsClient client(Options(server.Url("/collect")));
    client.Send(Completed(3));
    ASSERT_TRUE(Eventually([&] { return Received(server).size() == 3u; }));
    const auto received = Received(server);
    EXPECT_EQ(FromJsonLine(received[0]), Completed(1));
    EXPECT_EQ(FromJsonLine(received[2]), Completed(3));
}

TEST_F(AnalyticsUploadTest, BrokenLinesAreSkippedNotSentAndNotInTheWayOfTheRest) {
    const std::string good = ToJsonLine(Completed(5));
    const std::string damaged[] = {"{\"name\":\"level_compl", std::string(100'000, 'z')};
    for (const std::string& broken : damaged) {
        {
            std::ofstream out(m_folder / "analytics.jsonl", std::ios::binary | std::ios::trunc);
            out << broken << '\n' << good << '\n';
        }
        test_support::LoopbackServer server;
        server.SetReply(200, "");
        AnalyticsClient client(Options(server.Url("/collect")));
        ASSERT_TRUE(Eventually([&] { return FileLines().empty(); })) << broken.size();
        const auto received = Received(server);
        ASSERT_EQ(received.size(), 1u) << broken.size();
        EXPECT_EQ(FromJsonLine(received[0]), FromJsonLine(good)) << broken.size();
    }
}

TEST_F(AnalyticsUploadTest, GoingAwayDuringASlowUploadKeepsTheLines) {
    test_support::LoopbackServer server;
    std::atomic<bool> holding{false};
    server.SetAnswer([&](const httplib::Request&, httplib::Response& response) {
        holding = true;
        server.HoldUntilReleased();
        response.status = 200;
    });
    {
        AnalyticsClient client(Options(server.Url("/collect")));
        client.Send(Completed(1));
        ASSERT_TRUE(Eventually([&] { return holding.load(); }));
    } // the request in flight is abandoned, the line not dropped
    EXPECT_EQ(FileLines().size(), 1u);
}

// What the collector sees of each line besides the event: the install id and
// the line's number.
struct Delivery {
    std::string install;
    std::uint64_t seq = 0;
};
Delivery DeliveryOf(const std::string& line) {
    const auto json = nlohmann::json::parse(line);
    return {json.at("install").get<std::string>(), json.at("seq").get<std::uint64_t>()};
}

TEST_F(AnalyticsUploadTest, EveryLineCarriesTheInstallIdAndItsNumberTheSameWhenSentAgain) {
    test_support::LoopbackServer server;
    std::atomic<int> answered{0};
    server.SetAnswer([&](const httplib::Request&, httplib::Response& response) {
        response.status = answered++ == 0 ? 500 : 204; // the first batch is sent twice
    });
    std::string install;
    {
        AnalyticsClient client(Options(server.Url("/collect")));
        install = client.installId();
        ASSERT_TRUE(IsInstallId(install));
        for (int i = 0; i < 4; ++i) {
            client.Send(Completed(i));
        }
        ASSERT_TRUE(Eventually([&] { return FileLines().empty(); }));
    }
    {
        AnalyticsClient nextRun(Options(server.Url("/collect")));
        EXPECT_EQ(nextRun.installId(), install); // kept in the data folder
        nextRun.Send(Completed(9));
        ASSERT_TRUE(Eventually([&] { return FileLines().empty(); }));
    }
    const auto bodies = server.bodies();
    ASSERT_GE(bodies.size(), 3u);
    EXPECT_EQ(Lines(bodies[0]), Lines(bodies[1])); // the same lines, numbered the same
    std::vector<std::uint64_t> numbers;
    for (std::size_t b = 1; b < bodies.size(); ++b) {
        for (const std::string& line : Lines(bodies[b])) {
            const Delivery delivery = DeliveryOf(line);
            EXPECT_EQ(delivery.install, install);
            numbers.push_back(delivery.seq);
        }
    }
    EXPECT_EQ(numbers, (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
}

// A busy collector (429 or 503) says when to come back; the uploader waits
// that long instead of its own short retry delay.
class AnalyticsBusyCollectorTest : public AnalyticsUploadTest, public ::testing::WithParamInterface<int> {};

TEST_P(AnalyticsBusyCollectorTest, ItWaitsTheRetryAfterItWasAskedFor) {
    test_support::LoopbackServer server;
    std::atomic<int> answered{0};
    server.SetAnswer([&](const httplib::Request&, httplib::Response& response) {
        if (answered++ == 0) {
            response.status = GetParam();
            response.set_header("Retry-After", "1");
        } else {
            response.status = 204;
        }
    });
    AnalyticsClient client(Options(server.Url("/collect")));
    client.Send(Completed(1));
    ASSERT_TRUE(Eventually([&] { return answered >= 1; }));
    const auto refused = std::chrono::steady_clock::now();
    // The retry delay of these options is 10 ms: without the header there
    // would be dozens of tries in this time.
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(answered.load(), 1);
    ASSERT_TRUE(Eventually([&] { return FileLines().empty(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - refused, 900ms);
    EXPECT_EQ(answered.load(), 2);
}

INSTANTIATE_TEST_SUITE_P(Statuses, AnalyticsBusyCollectorTest, ::testing::Values(429, 503));

TEST_F(AnalyticsUploadTest, GoingAwaySendsWhatIsPendingWithoutWaitingForTheInterval) {
    test_support::LoopbackServer server;
    server.SetReply(204, "");
    {
        AnalyticsClientOptions options = Options(server.Url("/collect"));
        options.uploadInterval = 60'000ms;
        options.shutdownBudget = 5'000ms;
        AnalyticsClient client(options);
        client.Send(Completed(1)); // a partial batch, waiting for the interval
    }
    EXPECT_TRUE(FileLines().empty());
    ASSERT_EQ(Received(server).size(), 1u);
    EXPECT_EQ(FromJsonLine(Received(server)[0]), Completed(1));
}

TEST_F(AnalyticsUploadTest, ABatchRefusedForGoodIsSetAsideAndTheLinesAfterItGoOn) {
    test_support::LoopbackServer server;
    server.SetAnswer([](const httplib::Request& request, httplib::Response& response) {
        // A collector whose clock disagrees with the line of play time 13.
        const bool refused = request.body.find("\"play_time\":13") != std::string::npos;
        response.status = refused ? 400 : 204;
        response.set_content(refused ? "line 2: \"time\" is not a sane time" : "", "text/plain");
    });
    AnalyticsClient client(Options(server.Url("/collect")));
    for (const int seconds : {12, 13, 14, 20, 21, 22}) {
        client.Send(Completed(seconds));
    }
    ASSERT_TRUE(Eventually([&] { return FileLines().empty(); }));
    const auto refused = LinesOf(m_folder / "analytics.jsonl.refused");
    // The batch that held it (at most three lines), nothing more.
    ASSERT_GE(refused.size(), 1u);
    EXPECT_LE(refused.size(), 3u);
    EXPECT_NE(std::find_if(refused.begin(), refused.end(),
                           [](const std::string& line) { return FromJsonLine(line) == Completed(13); }),
              refused.end());
    const auto received = Received(server);
    EXPECT_EQ(FromJsonLine(received.back()), Completed(22));
}

} // namespace
} // namespace engine
