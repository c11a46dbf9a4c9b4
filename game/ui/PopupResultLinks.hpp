#pragma once

#include "game/core/GameMode.hpp"

#include <optional>
#include <string>

namespace spritz {

class PlayerInfo;

// The collection a won level fills, as the result popup animates it.
struct ResultCollection {
    int id = 0;       // group, daily or holiday id (which picture to show)
    std::string name; // as the player reads it
    double from = 0;  // progress before the level ...
    double to = 0;    // ... and with it (0...1)
};

// Which kind of collection a collection preview shows.
enum class PreviewKind { Group, Daily, Holiday };

// What the result popup asks of the collections, the timed collections and
// the rate prompt, which are built on top of the screens. Each call does
// nothing (or answers "none") here; the play scene hands in links to its own.
class PopupResultLinks {
  public:
    virtual ~PopupResultLinks() = default;

    // Lets the daily and holiday managers update their HUD buttons.
    virtual void CheckTimedCollections() {}
    // The collection the level just won belongs to, in the mode it was
    // played in; nullopt when it belongs to none (or its manager is absent).
    virtual std::optional<ResultCollection> LevelCollection(GAME_MODE /*mode*/) { return std::nullopt; }
    // The group the level just won completed; nullopt when none.
    virtual std::optional<int> NewlyCompletedGroup() { return std::nullopt; }
    // Whether the daily or holiday collection being played is finished.
    virtual bool IsCollectionCompleted(GAME_MODE /*mode*/) { return false; }
    // Marks it as finished (the manager moves on to the next collection).
    virtual void OnCollectionCompleted(GAME_MODE /*mode*/) {}
    // The daily or holiday collection the manager is at; nullopt without its manager.
    virtual std::optional<int> CurrentCollection(GAME_MODE /*mode*/) { return std::nullopt; }
    // The daily reward is claimed as `money`: owed as money until its coins land.
    virtual void OnDailyRewardClaimed(int /*money*/) {}
    // Opens the collection preview of `id` with the preview's close type.
    virtual void OpenCollectionPreview(int /*id*/, int /*closeType*/, PreviewKind /*kind*/) {}
    // The rate prompt: whether it is still to be asked, and asking it.
    virtual bool IsRatePromptPending() { return false; }
    virtual void OpenRatePrompt(PlayerInfo& /*player*/) {}
};

} // namespace spritz
