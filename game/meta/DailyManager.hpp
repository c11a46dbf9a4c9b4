#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/core/LevelTemplate.hpp"
#include "game/core/Singleton.hpp"
#include "game/services/GameClock.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace spritz {

// One daily collection: its fallback name and its levels (level n is entry n − 1).
struct DailyCollectionConfig {
    std::string m_Name;
    std::vector<LevelTemplate> m_LevelObjects;
};

// The six daily collections: which one is current, the level to play in it,
// and the wait until the end of the local day after one is completed.
class DailyManager : public engine::Behaviour, public Singleton<DailyManager> {
  public:
    using Clock = WallClock;

    bool m_Available = false;
    engine::GameObject* m_ButtonDaily = nullptr; // the entry button
    int m_CurrentDaily = 0;
    int m_CurrentDailyLevel = 1;
    bool m_Waiting = false;
    std::string m_CountdownText;
    std::vector<DailyCollectionConfig> m_DailyLevelConfig;
    bool m_FirstCalled = false;
    // The local date-time; the game's clock unless a test sets its own.
    std::function<Clock::time_point()> m_Now = [] { return LocalNow(); };

    // Reloads the stored state and decides availability and waiting.
    void CheckDaily();
    // The first check after start: first settles what a run stopped between
    // a win and its reward left behind (a last level won but its collection
    // never completed, a reward never claimed), then checks.
    void OnFirstCheck();
    // The current collection's last level was won: move on, wait for
    // tomorrow, and owe its reward until it is claimed.
    void OnDailyCompleted();
    // The player claims the reward as `money` (100, or 300 for the video):
    // it is owed as money from now until its coins have landed.
    void ClaimReward(int money);
    int PendingReward() const;
    bool IsCompleted() const;
    bool IsCompleted(int id) const;
    float GetProgress() const;
    float GetPercentPerItem() const;
    std::string GetCollectionName() const;
    std::string GetCollectionNameById(int id) const;
    const std::string& GetCountDownText() const { return m_CountdownText; }
    // The stored level to play next in the current collection (after a win,
    // one past the level on screen).
    int StoredLevel() const;
    // Whether the current collection has a level to play now.
    bool IsPlayable() const;

    // Players above this level see the daily collections (remote value
    // "daily_collection_min_level", 8 by default).
    long long MinimumLevel() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    int LevelCount(int id) const;
    engine::Co CoCheckDaily();

    // When the current collection opens again (valid while m_Waiting).
    Clock::time_point m_Until{};
    // A reward owed since this run started is on its card, not left behind.
    bool m_OwedThisRun = false;
};

} // namespace spritz
