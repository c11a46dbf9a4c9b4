#pragma once

#include "engine/sdk/Analytics.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace spritz {

// Every analytics event the game sends. The dashboards count them by these
// names, so a shipped name never changes; a new event is one row here.
enum class GameEvent : std::uint8_t {
    AppOpen,
    PlayLevel,
    PlayDaily,
    LevelCompleted,
    RewardVideo,
    UnlockTool,
    CompleteCollection,
    ViewCollectionUi,
    ViewCollectionAuto,
};

enum class GameEventValue : std::uint8_t { None, Number, Text };

struct GameEventSpec {
    GameEvent event;
    // The name, or its start when numbers follow: play_daily_<daily>_<level>.
    std::string_view name;
    int numbers;
    std::string_view parameter;
    GameEventValue value;
};

inline constexpr std::array<GameEventSpec, 9> kGameEvents = {{
    {GameEvent::AppOpen, engine::Analytics::kAppOpenEvent, 0, "", GameEventValue::None},
    {GameEvent::PlayLevel, "play_level", 1, "", GameEventValue::None},
    {GameEvent::PlayDaily, "play_daily", 2, "", GameEventValue::None},
    {GameEvent::LevelCompleted, "level_completed", 0, "play_time", GameEventValue::Number},
    {GameEvent::RewardVideo, "reward_video", 0, "reward_type", GameEventValue::Text},
    {GameEvent::UnlockTool, "unlock_tool", 0, "", GameEventValue::None},
    {GameEvent::CompleteCollection, "complete_collection", 1, "", GameEventValue::None},
    {GameEvent::ViewCollectionUi, "view_collection_ui", 1, "view_time", GameEventValue::Number},
    {GameEvent::ViewCollectionAuto, "view_collection_auto", 1, "view_time", GameEventValue::Number},
}};

constexpr const GameEventSpec& SpecOf(GameEvent event) {
    return kGameEvents[static_cast<std::size_t>(event)];
}

// The name as sent, with its numbers: play_daily_1_2.
std::string GameEventName(GameEvent event, std::initializer_list<int> numbers = {});

// The game's only way to send an event: a call whose numbers or value do not
// fit the event's row is logged and sends nothing.
void SendGameEvent(GameEvent event, std::initializer_list<int> numbers = {});
void SendGameEvent(GameEvent event, std::initializer_list<int> numbers, std::int64_t value);
void SendGameEvent(GameEvent event, std::initializer_list<int> numbers, std::string_view value);

} // namespace spritz
