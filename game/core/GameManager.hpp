#pragma once

#include "engine/core/Math.hpp"
#include "engine/flow/Behaviour.hpp"
#include "engine/flow/ObjectPool.hpp"
#include "game/core/GameMode.hpp"
#include "game/core/LevelTemplate.hpp"
#include "game/core/PopupName.hpp"
#include "game/core/Singleton.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace spritz {

class BackGroundManager;
class GameManagerLinks;
class PlayerInfo;
class WaterSpray;

// The level controller: loads the player record, creates the level object of
// the current level in one of three modes, relays cleaning progress to the
// HUD, runs the completion sequence and opens the popup that follows it, and
// loads the next level when a popup moves on.
class GameManager : public engine::Behaviour, public Singleton<GameManager> {
  public:
    // Set by the scene builder.
    engine::Transform* m_WaterTransform = nullptr; // the water stream; level objects take it from here
    engine::GameObject* m_CurrentLevelObject = nullptr;
    engine::GameObject* m_Confetti = nullptr;
    std::vector<LevelTemplate> m_LevelObjects; // normal levels in play order
    engine::RectTransform* m_AimCircle = nullptr;
    WaterSpray* m_SpraySound = nullptr;
    PlayerInfo* m_PlayerInfo = nullptr;
    engine::ObjectPool::Factory m_MoneyCollectPrefab; // pooled as "MoneyCollect"
    engine::ObjectPool::Factory m_EffectStarPrefab;   // pooled as "EffectStar"
    BackGroundManager* m_BackgroundManager = nullptr;
    // The HUD, popups, sound, collections and the level's surface; none when unset.
    std::shared_ptr<GameManagerLinks> m_Links;
    // Game-clock seconds (engine::Time::UnscaledTimeSinceStart) when the
    // level was loaded: headless runs step a fixed 1/60 s, so play time is
    // simulated time there and wall time in a window.
    float m_StartTime = 0.0f;
    int m_LevelCount = 0; // levels completed since start
    GAME_MODE m_CurrentMode = GAME_MODE::Normal;
    int emptyLevelCount = 0; // uneventful levels since the last upgrade offer (level 25 on)

    // Developer shortcuts (capture, cheat) answer only when this is set.
    bool m_DeveloperMode = false;
    // Where TakeScreenShot writes; empty = the capture is off.
    std::filesystem::path m_CaptureFolder;

    static constexpr int kPreloadedCoins = 20;
    static constexpr int kPreloadedStars = 3;

    // The three loads start the level at once when its files are ready, else
    // in the first frame they are (the screen stays as it is meanwhile, and
    // a later load takes the place of one still waiting).
    // Normal level, 1-based; levels past the list repeat it from the start.
    void LoadLevel(int level);
    // Starts reading, off the main thread, the level Start() will load, while
    // the rest of the game gets ready.
    void PrefetchStartLevel() const;
    void LoadDailyLevel(int dailyId, int level);
    void LoadHolidayLevel(int holidayId, int level);
    // True while a load waits for its level's files.
    bool IsWaitingForLevel() const;
    // From a win until the next level loads: the win's result (and what it
    // pays or completes) is still to come, so no other mode may be entered.
    bool IsWinPending() const { return m_WinPending; }
    // Progress 0...1 (and above) to the HUD.
    void UpdateScore(float score);
    void OnLevelComplete();
    // Whole seconds since the level was loaded.
    int GetPlayTime() const;
    // After a normal level: does the spray-upgrade popup replace the result popup?
    bool IsLevelShowUpgrade();
    void OnNextLevel();
    // Developer: finishes the current level at once.
    void OnCheat();

    // Developer capture of the current level, "Level<level>_<num>.png".
    bool TakeScreenShot(int num);
    engine::Co CoCapture();
    // Moves `object` from start to end, slowing by `a` per frame; the second
    // destroys it at the end.
    engine::Co CoAppear(engine::GameObject& object, engine::Vec3 start, engine::Vec3 end, float time,
                        float a);
    engine::Co CoDestroyDelay(engine::GameObject& object, engine::Vec3 start, engine::Vec3 end, float time,
                              float a);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    using LevelBegin = std::function<void(const LevelTemplate&)>;
    // Runs `begin` when the level's files are ready: now, or in a later frame.
    void BeginWhenReady(const LevelTemplate& levelTemplate, LevelBegin begin);
    engine::Co coBeginWhenReady(LevelTemplate levelTemplate, LevelBegin begin);
    // What every load does first: the level object in place of the old one, the HUD, the clock.
    void BeginLevel(const LevelTemplate& levelTemplate, GAME_MODE mode, int level);
    engine::Co coLevelComplete();
    engine::GameObject* Instantiate(const LevelTemplate& levelTemplate);
    const LevelTemplate& TemplateOfLevel(int level) const;
    int StartLevel() const;
    // Chooses the popup that follows a completed level.
    PopupName PopupAfterCompletion();
    // A collection level that does not exist falls back to the stored normal level.
    void ReturnToNormalPlay();
    void ResetHud(int level);
    GameManagerLinks& Links();
    void DestroyCurrentLevel();

    bool m_WinPending = false;
};

} // namespace spritz
