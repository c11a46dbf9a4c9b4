/*
 * Sends a list of analytics events through the engine's public calls and checks that they come
 * back unchanged from two places: a recorder in memory and the JSON lines file written by the
 * client. Both are compared with the same list, so names, parameters, value types and order all
 * have to survive.
 */
#include "engine/sdk/Analytics.hpp"
#include "engine/sdk/AnalyticsClient.hpp"
#include "engine/sdk/AnalyticsLine.hpp"
#include "engine/sdk/RecordingAnalytics.hpp"
#include "tests/support/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz {
namespace {

using engine::AnalyticsEvent;

// Every event of the game's catalogue, named and parametrised the way its
// sender builds it, reaches the analytics file as one line.
TEST(FirebaseEventCatalogueTest, EveryCatalogueEventIsKeptAsItWasSent) {
    const int level = 12;
    const int group = 3;
    // The mix covers the shapes an event can take here: a bare name, a number and a string. The
    // number in a name is part of it, as in play_level_12, and the view time of 0 must come back
    // as a number, not as a missing value.
    const std::vector<AnalyticsEvent> catalogue = {
        {std::string(engine::Analytics::kAppOpenEvent), "", std::nullopt, {}},
        {"play_level_" + std::to_string(level), "", std::nullopt, {}},
        {"level_completed", "play_time", AnalyticsEvent::Value{std::int64_t{59}}, {}},
        {"reward_video", "reward_type", AnalyticsEvent::Value{std::string("ADD_KEY")}, {}},
        {"reward_video", "reward_type", AnalyticsEvent::Value{std::string("TRIPLE_DAILY")}, {}},
        {"reward_video", "reward_type", AnalyticsEvent::Value{std::string("SURPRISE_BOX")}, {}},
        {"reward_video", "reward_type", AnalyticsEvent::Value{std::string("UPGRADE_SPRAY")}, {}},
        {"reward_video", "reward_type", AnalyticsEvent::Value{std::string("ADD_MONEY")}, {}},
        {"complete_collection_" + std::to_string(group), "", std::nullopt, {}},
        {"view_collection_ui_" + std::to_string(group),
         "view_time",
         AnalyticsEvent::Value{std::int64_t{7}},
         {}},
        {"view_collection_auto_" + std::to_string(group),
         "view_time",
         AnalyticsEvent::Value{std::int64_t{0}},
         {}},
        {"unlock_tool", "", std::nullopt, {}},
    };

    test_support::TempFolder folder;
    engine::AnalyticsClientOptions options;
    options.file = folder / "analytics.jsonl";
    // The test keeps no pointer of its own to the client, so Analytics is what holds it.
    engine::Analytics::SetClient(std::make_shared<engine::AnalyticsClient>(options));
    engine::RecordingAnalytics recorded;
    for (const AnalyticsEvent& event : catalogue) {
        // Picks the call that matches the event's shape. App open has its own call, which supplies
        // the name itself, so it is tested before the branch for events without a value.
        if (event.name == engine::Analytics::kAppOpenEvent) {
            engine::Analytics::LogAppOpen();
        } else if (!event.value) {
            engine::Analytics::LogEvent(event.name);
        } else if (const auto* number = std::get_if<std::int64_t>(&*event.value)) {
            engine::Analytics::LogEvent(event.name, event.parameter, *number);
        } else {
            engine::Analytics::LogEvent(event.name, event.parameter, std::get<std::string>(*event.value));
        }
    }
    // Takes the client out before its file is read, and keeps it from receiving the events of
    // later tests.
    engine::Analytics::SetClient(nullptr);

    EXPECT_EQ(recorded.events(), catalogue);
    std::ifstream in(folder / "analytics.jsonl");
    std::vector<AnalyticsEvent> kept;
    for (std::string line; std::getline(in, line);) {
        const auto event = engine::FromJsonLine(line);
        // A line that does not parse ends the test here, because the next step reads the event
        // without checking again.
        ASSERT_TRUE(event.has_value()) << line;
        kept.push_back(*event);
    }
    EXPECT_EQ(kept, catalogue);
}

} // namespace
} // namespace spritz
