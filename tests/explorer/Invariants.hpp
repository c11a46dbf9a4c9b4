#pragma once

#include "tests/explorer/StartRecords.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace spritz::explorer {

// What must hold after every step of an exploration, whatever the player did:
// - the stored level of each mode moves only when that level is won, by one,
//   and never back (a daily or holiday collection moves on to the next one's
//   level 1 only once its last level is won);
// - each balance (money, keys) equals its ledger, keys stay within 0..3, and
//   money earned is never lost: money in hand, owed and pending falls only by
//   what the ledger says was spent, across kills and restarts;
// - the newest screen is drawn over every other open one and takes the taps
//   aimed at its buttons;
// - from a screen over play, a button leads on within a little while;
// - a daily or holiday collection whose levels are all won completes, and a
//   completed holiday collection is shown in its preview; the holiday button
//   is in sight on play from level 4 (from 3 once a check has seen it);
// - every "play_level_N" loads the stored normal level N.
class Invariants {
  public:
    explicit Invariants(ContentCounts counts);
    ~Invariants();

    // Takes the store and scene as they are now as the starting point.
    void Begin();
    // Called after every frame: watches wins, loads and previews as they happen.
    void Frame();
    // Called after every step; the failure, if any, in one line.
    std::optional<std::string> AfterStep(double seconds);
    // What the checks have seen, carried from one run of the game to the next.
    std::string Save() const;
    void Load(const std::string& saved);
    // Levels won so far, normal, daily and holiday.
    std::string WinsSeen() const;

  private:
    struct Stored {
        int level = 0;
        int daily = 0;
        int dailyLevel = 0;
        int holiday = 0;
        int holidayLevel = 0;
        int money = 0;
        int keys = 0;
        int owed = 0;
        int pending = 0;
    };
    static Stored ReadStore();
    std::optional<std::string> CheckLevels(const Stored& now);
    std::optional<std::string> CheckLedger(const Stored& now);
    std::optional<std::string> CheckScreens(double seconds);
    std::optional<std::string> CheckCollections(const Stored& now, double seconds);

    ContentCounts m_counts;
    Stored m_last;
    std::int64_t m_ledgerId = 0;
    std::map<std::string, std::int64_t> m_balances;
    int m_levelCount = 0;                                     // the level controller's completions seen
    int m_normalWins = 0, m_dailyWins = 0, m_holidayWins = 0; // in this step
    int m_allWins[3] = {0, 0, 0};
    std::optional<std::string> m_frameFailure;
    double m_stuckSince = -1.0;
    double m_dailyWonSince = -1.0;
    double m_holidayWonSince = -1.0;
    std::optional<int> m_holidayPreviewOwed;
    double m_holidayPreviewOwedSince = 0.0;
    double m_lastSeconds = 0.0;
};

} // namespace spritz::explorer
