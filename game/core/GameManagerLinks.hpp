#pragma once

#include "game/core/GameMode.hpp"
#include "game/core/LevelTemplate.hpp"
#include "game/core/PopupName.hpp"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace spritz {

// Where a daily or holiday collection is being played.
struct CollectionPlace {
    int collection = 0;
    int level = 1; // 1-based
};

// Everything the level controller asks of the layers above it: the level
// object's cleaning surface, the timed collections, the inventory, the HUD,
// the popup host and sound. Each call does nothing (or answers "none") here;
// the play scene hands in links to its own single instances, and a test may
// hand in its own to watch the calls.
class GameManagerLinks {
  public:
    virtual ~GameManagerLinks() = default;

    // --- the level object ---
    // Whether the level paints instead of washing; nullopt when it has no cleaning surface.
    virtual std::optional<bool> IsColorLevel(engine::GameObject& /*level*/) { return std::nullopt; }
    // Finishes the level at once (the developer shortcut); false when it has no shortcut.
    virtual bool FinishLevel(engine::GameObject& /*level*/) { return false; }
    // The objects a level holds inside its shell (drawn through it), for the capture to hide.
    virtual std::vector<engine::GameObject*> InnerObjects(engine::GameObject& /*level*/) { return {}; }

    // --- daily and holiday collections (modes Daily and Holiday) ---
    // The levels of each collection of the mode; nullopt without its manager.
    virtual std::optional<std::vector<const std::vector<LevelTemplate>*>>
    CollectionLevels(GAME_MODE /*mode*/) {
        return std::nullopt;
    }
    // The collection of the mode being played and its current level; nullopt without its manager.
    virtual std::optional<CollectionPlace> CurrentCollectionPlace(GAME_MODE /*mode*/) { return std::nullopt; }
    // Moves the mode's current level one on.
    virtual void StepCollectionLevel(GAME_MODE /*mode*/) {}

    // --- collections of the normal levels ---
    // Whether a group became complete with the level just won.
    virtual bool IsNewGroupCompleted() { return false; }

    // --- screens and sound ---
    virtual void SetHudLevel(int /*level*/) {}
    // The HUD's hint tells how the level just built is played.
    virtual void SetHudHint(engine::GameObject& /*level*/) {}
    virtual void SetHudProgress(float /*progress*/) {}
    virtual void ShowPopup(PopupName /*name*/) {}
    // A screen the player opened is over play (the pause, the settings).
    virtual bool IsScreenOverPlay() { return false; }
    virtual void PlayWinSound() {}
};

} // namespace spritz
