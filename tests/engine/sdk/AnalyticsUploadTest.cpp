#include "engine/sdk/AnalyticsClient.hpp"
#include "engine/sdk/AnalyticsLine.hpp"
#include "tests/engine/sdk/LoopbackServer.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TextLines.hpp"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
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
        EXPECT_EQ(Received(server), std::vector<std::string>{good}) << broken.size();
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

} // namespace
} // namespace engine
