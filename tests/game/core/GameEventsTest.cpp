#include "game/core/GameEvents.hpp"

#include "engine/sdk/Analytics.hpp"
#include "engine/sdk/AnalyticsClient.hpp"
#include "engine/sdk/AnalyticsLine.hpp"
#include "engine/sdk/RecordingAnalytics.hpp"
#include "tests/support/TempFolder.hpp"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace spritz {
namespace {

using engine::AnalyticsEvent;

// One call of every row of the table, with the event as the dashboards see it.
struct SentCase {
    GameEvent event;
    std::vector<int> numbers;
    AnalyticsEvent expected;
};

std::vector<SentCase> EveryEvent() {
    const auto number = [](std::int64_t value) { return AnalyticsEvent::Value{value}; };
    const auto text = [](const char* value) { return AnalyticsEvent::Value{std::string(value)}; };
    return {
        {GameEvent::AppOpen, {}, {"app_open", "", std::nullopt, {}}},
        {GameEvent::PlayLevel, {12}, {"play_level_12", "", std::nullopt, {}}},
        {GameEvent::PlayDaily, {1, 2}, {"play_daily_1_2", "", std::nullopt, {}}},
        {GameEvent::LevelCompleted, {}, {"level_completed", "play_time", number(59), {}}},
        {GameEvent::RewardVideo, {}, {"reward_video", "reward_type", text("TRIPLE_DAILY"), {}}},
        {GameEvent::UnlockTool, {}, {"unlock_tool", "", std::nullopt, {}}},
        {GameEvent::CompleteCollection, {3}, {"complete_collection_3", "", std::nullopt, {}}},
        {GameEvent::ViewCollectionUi, {3}, {"view_collection_ui_3", "view_time", number(7), {}}},
        {GameEvent::ViewCollectionAuto, {3}, {"view_collection_auto_3", "view_time", number(0), {}}},
    };
}

void Send(const SentCase& sent) {
    // The initializer lists the senders write, by count.
    const std::vector<int>& n = sent.numbers;
    const auto send = [&](auto... value) {
        if (n.empty()) {
            SendGameEvent(sent.event, {}, value...);
        } else if (n.size() == 1) {
            SendGameEvent(sent.event, {n[0]}, value...);
        } else {
            SendGameEvent(sent.event, {n[0], n[1]}, value...);
        }
    };
    if (!sent.expected.value) {
        send();
    } else if (const auto* number = std::get_if<std::int64_t>(&*sent.expected.value)) {
        send(*number);
    } else {
        send(std::string_view(std::get<std::string>(*sent.expected.value)));
    }
}

// Every event of the table reaches the analytics file as one line, named the
// way the dashboards count it.
TEST(GameEventsTest, EveryEventOfTheTableIsKeptAsItWasSent) {
    const std::vector<SentCase> cases = EveryEvent();
    ASSERT_EQ(cases.size(), kGameEvents.size()) << "a case for every row of kGameEvents";
    test_support::TempFolder folder;
    engine::AnalyticsClientOptions options;
    options.file = folder / "analytics.jsonl";
    engine::Analytics::SetClient(std::make_shared<engine::AnalyticsClient>(options));
    engine::RecordingAnalytics recorded;
    std::vector<AnalyticsEvent> expected;
    for (const SentCase& sent : cases) {
        Send(sent);
        expected.push_back(sent.expected);
    }
    engine::Analytics::SetClient(nullptr);

    EXPECT_EQ(recorded.events(), expected);
    std::ifstream in(folder / "analytics.jsonl");
    std::vector<AnalyticsEvent> kept;
    for (std::string line; std::getline(in, line);) {
        const auto event = engine::FromJsonLine(line);
        ASSERT_TRUE(event.has_value()) << line;
        kept.push_back(*event);
    }
    EXPECT_EQ(kept, expected);
}

// The analytics service refuses a name that is too long or not a word: every
// row stays a valid name whatever its numbers, and no two rows share a name.
TEST(GameEventsTest, EveryNameIsValidAndItsOwn) {
    std::set<std::string_view> names;
    for (const GameEventSpec& spec : kGameEvents) {
        EXPECT_TRUE(names.insert(spec.name).second) << spec.name;
        const std::string longest = spec.numbers == 0   ? GameEventName(spec.event)
                                    : spec.numbers == 1 ? GameEventName(spec.event, {INT_MIN})
                                                        : GameEventName(spec.event, {INT_MIN, INT_MIN});
        // A minus is not a word character: the numbers are ids, never negative.
        std::string digits = longest;
        std::erase(digits, '-');
        EXPECT_TRUE(engine::Analytics::IsValidName(digits)) << longest;
        EXPECT_EQ(spec.parameter.empty(), spec.value == GameEventValue::None) << spec.name;
    }
}

// A call whose numbers or value do not fit its row sends nothing.
TEST(GameEventsTest, ACallThatDoesNotFitItsRowSendsNothing) {
    engine::RecordingAnalytics recorded;
    SendGameEvent(GameEvent::PlayLevel);
    SendGameEvent(GameEvent::PlayDaily, {1});
    SendGameEvent(GameEvent::UnlockTool, {}, std::int64_t{3});
    SendGameEvent(GameEvent::LevelCompleted, {}, std::string_view("59"));
    SendGameEvent(GameEvent::RewardVideo);
    EXPECT_TRUE(recorded.events().empty());
}

// The senders name their events through the table: no file of the game calls
// the analytics service but the one that sends the table's events.
TEST(GameEventsTest, OnlyTheTableSendsEvents) {
    const std::filesystem::path root = SPRITZ_TEST_GAME_SOURCES;
    const std::filesystem::path sender = root / "core" / "GameEvents.cpp";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".hpp") {
            continue;
        }
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        const bool sends = source.find("Analytics::LogEvent") != std::string::npos ||
                           source.find("Analytics::LogAppOpen") != std::string::npos;
        EXPECT_EQ(sends, entry.path() == sender) << entry.path();
    }
    EXPECT_GT(files, 100);
}

} // namespace
} // namespace spritz
