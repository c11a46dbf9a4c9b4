#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/core/LevelTemplate.hpp"
#include "game/core/Singleton.hpp"

#include <chrono>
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
    using Clock = std::chrono::system_clock;

    bool m_Available = false;
    engine::GameObject* m_ButtonDaily = nullptr; // the entry button
    int m_CurrentDaily = 0;
    int m_CurrentDailyLevel = 1;
    bool m_Waiting = false;
    std::string m_CountdownText;
    std::vector<DailyCollectionConfig> m_DailyLevelConfig;
    bool m_FirstCalled = false;
    // The local wall clock; tests set their own.
    std::function<Clock::time_point()> m_Now = [] { return Clock::now(); };

    // Reloads the stored state and decides availability and waiting.
    void CheckDaily();
    // The current collection's last level was won: move on, wait for tomorrow.
    void OnDailyCompleted();
    bool IsCompleted() const;
    bool IsCompleted(int id) const;
    float GetProgress() const;
    float GetPercentPerItem() const;
    std::string GetCollectionName() const;
    std::string GetCollectionNameById(int id) const;
    const std::string& GetCountDownText() const { return m_CountdownText; }

    // Players above this level see the daily collections (remote value
    // "daily_collection_min_level", 8 by default).
    long long MinimumLevel() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    int LevelCount(int id) const;
    engine::Co CoCheckDaily();
};

// "YYYY-MM-DD HH:MM:SS" in local time, and back; nullopt for any other text.
std::string FormatLocalDateTime(DailyManager::Clock::time_point time);
std::optional<DailyManager::Clock::time_point> ParseLocalDateTime(const std::string& text);
// 23:59:59 of the local day of `time`.
DailyManager::Clock::time_point EndOfLocalDay(DailyManager::Clock::time_point time);

} // namespace spritz
