#include "engine/sdk/Analytics.hpp"

#include "engine/sdk/AnalyticsLine.hpp"
#include "engine/sdk/RecordingAnalytics.hpp"
#include "tests/engine/sdk/LogCapture.hpp"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

struct NameCase {
    std::string name;
    bool valid;
};

class AnalyticsNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AnalyticsNameTest, FollowsTheServiceLimits) {
    EXPECT_EQ(Analytics::IsValidName(GetParam().name), GetParam().valid) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, AnalyticsNameTest,
                         ::testing::Values(NameCase{"level_completed", true}, NameCase{"play_level_12", true},
                                           NameCase{"a", true}, NameCase{std::string(40, 'x'), true},
                                           NameCase{std::string(41, 'x'), false}, NameCase{"", false},
                                           NameCase{"1st_level", false}, NameCase{"_private", false},
                                           NameCase{"play daily", false}, NameCase{"play-level", false},
                                           NameCase{"play_daily_2.5", false},
                                           NameCase{"caf\xc3\xa9", false}));

TEST(AnalyticsTest, SendsTheThreeFormsAndTheAppOpenEvent) {
    RecordingAnalytics recorded;
    Analytics::LogEvent("unlock_tool");
    Analytics::LogEvent("level_completed", "play_time", std::int64_t{59});
    Analytics::LogEvent("reward_video", "reward_type", "ADD_KEY");
    Analytics::LogAppOpen();

    const auto events = recorded.events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], (AnalyticsEvent{"unlock_tool", "", std::nullopt, {}}));
    EXPECT_EQ(events[1],
              (AnalyticsEvent{"level_completed", "play_time", AnalyticsEvent::Value{std::int64_t{59}}, {}}));
    EXPECT_EQ(
        events[2],
        (AnalyticsEvent{"reward_video", "reward_type", AnalyticsEvent::Value{std::string("ADD_KEY")}, {}}));
    EXPECT_EQ(events[3].name, Analytics::kAppOpenEvent);
    EXPECT_GT(events[0].time.time_since_epoch().count(), 0);
}

TEST(AnalyticsTest, ABadEventOrParameterNameIsLoggedAndNotSent) {
    RecordingAnalytics recorded;
    test_support::LogCapture log;
    Analytics::LogEvent("play_daily_2.5");
    Analytics::LogEvent("level_completed", "play time", std::int64_t{3});
    Analytics::LogEvent(std::string(300, 'y'));

    EXPECT_TRUE(recorded.events().empty());
    EXPECT_TRUE(log.Contains("\"play_daily_2.5\" is not"));
    EXPECT_TRUE(log.Contains("parameter name \"play time\""));
    // A long bad name is cut short in the log.
    EXPECT_TRUE(log.Contains(std::string(60, 'y') + "..."));
    EXPECT_FALSE(log.Contains(std::string(61, 'y')));
}

TEST(AnalyticsTest, TheClientAndTheRecorderBothReceiveEachEvent) {
    struct Counting : AnalyticsSink {
        void Send(const AnalyticsEvent&) override { ++count; }
        int count = 0;
    };
    auto client = std::make_shared<Counting>();
    Analytics::SetClient(client);
    {
        RecordingAnalytics recorded;
        Analytics::LogEvent("play_level_1");
        EXPECT_EQ(recorded.names(), std::vector<std::string>{"play_level_1"});
    }
    Analytics::LogEvent("play_level_2");
    Analytics::SetClient(nullptr);
    Analytics::LogEvent("play_level_3");
    EXPECT_EQ(client->count, 2);
}

TEST(AnalyticsLineTest, AnEventSurvivesTheRoundTripThroughItsLine) {
    const auto at = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'766'461'225'123));
    const AnalyticsEvent events[] = {
        {"unlock_tool", "", std::nullopt, at},
        {"level_completed", "play_time", AnalyticsEvent::Value{std::int64_t{59}}, at},
        {"reward_video", "reward_type", AnalyticsEvent::Value{std::string("say \"hi\"\n")}, at},
    };
    for (const AnalyticsEvent& event : events) {
        const std::string line = ToJsonLine(event);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find("\"time\":\"2025-12-23T03:40:25.123Z\""), std::string::npos) << line;
        const auto back = FromJsonLine(line);
        ASSERT_TRUE(back.has_value()) << line;
        EXPECT_EQ(*back, event);
    }
    EXPECT_EQ(ToJsonLine(events[1]),
              R"({"name":"level_completed","params":{"play_time":59},"time":"2025-12-23T03:40:25.123Z"})");
}

TEST(AnalyticsLineTest, ALineThatIsNoEventReadsAsNothing) {
    for (const char* line : {"", "{", "[]", R"({"name":1,"params":{}})", R"({"name":"a"})",
                             R"({"name":"a","params":{"x":1,"y":2}})", R"({"name":"a","params":{"x":[1]}})",
                             R"({"name":"level_completed","params":{"play_ti)"}) {
        EXPECT_FALSE(FromJsonLine(line).has_value()) << line;
    }
}

} // namespace
} // namespace engine
