#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/core/LevelTemplate.hpp"
#include "game/core/Singleton.hpp"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace spritz {

// One holiday collection (the name spelled as the content knows it).
struct HolidayollectionConfig {
    std::string m_Name;
    std::vector<LevelTemplate> m_LevelObjects;
};

// The holiday collections, played in order at any time from player level 3.
class HolidayManager : public engine::Behaviour, public Singleton<HolidayManager> {
  public:
    int m_CurrentHoliday = 0;
    int m_CurrentHolidayevel = 1;
    std::vector<HolidayollectionConfig> m_HolidayLevelConfig;
    engine::GameObject* m_ButtonHoliday = nullptr; // the entry button

    void CheckHoliday();
    // The first check after start: a collection whose last level was won but
    // never completed (the run stopped before the result) is completed, and
    // its preview is shown as soon as play is on screen.
    void OnFirstCheck();
    // A holiday level was won: store the next level to play.
    void OnCompleteLevel();
    // The current collection is done: the next one becomes current, and the
    // finished one's preview is owed until OnPreviewShown.
    void OnHolidayCompleted();
    // The owed preview (close type 4) has been closed: the chest or gift is open.
    void OnPreviewShown();
    bool IsCompleted() const;
    bool IsCompleted(int id) const;
    // Something is left to play in the current collection, the last level included.
    bool IsNoti() const;
    // Whether collection `id` is the current one and has a level left to play.
    bool HasLevelLeft(int id) const;
    // The stored level to play next (after a win, one past the level on screen).
    int StoredLevel() const;
    float GetProgress() const;
    float GetPercentPerItem() const;
    std::string GetCollectionName() const;
    std::string GetCollectionNameById(int id) const;

  protected:
    void Start() override;
    void Update() override;

  private:
    int LevelCount(int id) const;
    engine::Co CoCheckHoliday();

    bool m_FirstCalled = false;
    int m_PreviewDue = 0; // as stored under KEY_HOLIDAY_PREVIEW_DUE
};

} // namespace spritz
