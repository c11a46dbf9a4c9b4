#pragma once

#include "engine/core/Math.hpp"
#include "game/autoplay/BalanceReport.hpp"
#include "game/autoplay/CollectionsVisit.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace spritz {

class BonusLevel;
class UIPopup;
class WaterSplash;

// Plays the game as a player would, with nothing but a player's inputs: it
// looks at the level for the dirt still showing, presses the pointer below
// it (the stream hits above the finger), sweeps on from dirt to dirt,
// releases, and taps the button that moves on in whatever popup is on top
// (the back key when a popup has none; a rewarded video when one is
// offered). An open daily or holiday level is played before the next normal
// one (its HUD button, then the tile under the hand). It sits every
// full-screen ad out and closes it. Feed it every frame, before the frame's
// Update; it reports one line per level (with the kind of level and the game
// mode) and quits the game after
// `levels` levels and the load of the next one.
class AutoplayBot {
  public:
    using Print = std::function<void(const std::string&)>;

    struct Limits {
        float levelSeconds = 240.0f; // a level not finished by then fails the run
        float popupSeconds = 30.0f;  // nor may one popup stay on top longer
    };

    AutoplayBot(int levels, Print print);
    AutoplayBot(int levels, Print print, Limits limits);

    void Feed(int frame);
    // Adds a row per level to report (which outlives the bot) as the run goes.
    void ReportTo(BalanceReport* report) { m_report = report; }

    int levelsPlayed() const { return m_levelsPlayed; }
    bool done() const { return m_done; }
    // 0 when every level was finished, 1 when the bot got stuck.
    int exitCode() const { return m_exitCode; }

  private:
    void TrackLevel(float now);
    void ReportLevel(float now, bool finished);
    void HandlePopup(UIPopup& top, float now);
    void Spray(WaterSplash* splash, float now);
    // Sweeps a bonus picture row by row, from the top.
    void SweepBonus(const BonusLevel& bonus, float now);
    // The kind of level and the game mode it is played in, for the level lines.
    std::string PlayedMode() const;
    void PressAt(engine::Vec2 finger);
    // Down now, up at the next frame.
    void Tap(engine::Vec2 point);
    void Release();
    void Stop(int exitCode);
    // A level's row starts at its load and ends at the next load: the
    // coins of its result land in between.
    void StartRecord();
    void FinishRecord();
    void NoteMoment(const UIPopup& popup);

    int m_levelsWanted;
    Print m_print;
    Limits m_limits;

    std::weak_ptr<engine::GameObject> m_level;
    int m_levelNumber = 0;
    int m_completions = 0; // the level controller's count when this level loaded
    float m_levelStart = 0.0f;
    float m_seenLevelAt = 0.0f;
    bool m_reported = false;
    int m_strokes = 0;
    int m_cheers = 0;
    int m_lastStage = -1;
    int m_levelsPlayed = 0;

    bool m_holding = false;
    engine::Vec2 m_finger{0.0f};
    engine::Vec2 m_aim{0.0f};
    engine::Vec2 m_target{0.0f};
    float m_strokeStart = 0.0f;
    float m_releasedAt = -1.0f;
    int m_frame = 0;

    const UIPopup* m_top = nullptr;
    float m_topSince = 0.0f;
    float m_lastTap = -1.0f;
    bool m_tapPending = false;
    bool m_backPending = false;
    std::vector<const engine::GameObject*> m_rewardsTried; // this level's rewarded offers taken
    bool m_entryTapped = false; // this level looked for a daily or holiday level first
    CollectionsVisit m_collections;

    bool m_done = false;
    int m_exitCode = 0;

    BalanceReport* m_report = nullptr;
    std::optional<LevelRecord> m_record;
    std::optional<std::int64_t> m_ledgerMark; // the last ledger entry counted
    int m_videosMark = 0;
};

} // namespace spritz
