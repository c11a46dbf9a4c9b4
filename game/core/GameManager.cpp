/*
 * Runs the life of a level: a load picks a template, waits if its files are not ready, replaces
 * the level object and resets the HUD, and a win starts a coroutine that leads to a popup. The
 * normal, daily and holiday loads share BeginWhenReady and BeginLevel and differ in template,
 * mode, events and background. OnNextLevel advances the stored level or the collection's place and
 * loads again. The waiting load and the completion sequence are coroutines known by name, so a
 * newer load can stop them. m_WinPending spans the time from a win to the next BeginLevel.
 */
#include "game/core/GameManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/flow/Tweens.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Vibrator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/BackGroundManager.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/GameManagerLinks.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/core/PoolNames.hpp"
#include "game/core/Saturating.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace spritz {
namespace {

// The completion bounce: up by a fifth with an overshoot, then back with a pull.
constexpr float kBounceScale = 1.2f;
constexpr float kBounceUpSeconds = 0.55f;
constexpr float kBounceDownSeconds = 0.6f;

// The capture: a portrait phone screen, six views a level.
constexpr int kCaptureWidth = 1080;
constexpr int kCaptureHeight = 1920;
// Bounds the capture loop, which the level list does not do because normal levels repeat past its
// end.
constexpr int kCaptureLevels = 999;

// One name for all three kinds of load, so stopping it drops whichever load is waiting, whatever
// its mode.
constexpr const char* kWaitingLoad = "coBeginWhenReady";

// Level `level` of collection `id` of a daily or holiday mode, or null with a
// log line when there is no such level (or no manager of the mode).
const LevelTemplate* CollectionLevel(GameManagerLinks& links, GAME_MODE mode, std::string_view what, int id,
                                     int level) {
    const auto collections = links.CollectionLevels(mode);
    if (!collections) {
        engine::Log::Error("Level controller: no {} collections in this scene", what);
        return nullptr;
    }
    if (id < 0 || static_cast<std::size_t>(id) >= collections->size()) {
        engine::Log::Error("Level controller: there is no {} collection {}", what, id);
        return nullptr;
    }
    const std::vector<LevelTemplate>& levels = *(*collections)[static_cast<std::size_t>(id)];
    if (level < 1 || static_cast<std::size_t>(level) > levels.size()) {
        engine::Log::Error("Level controller: {} collection {} has no level {}", what, id, level);
        return nullptr;
    }
    // Collections count from 0 but levels from 1: collection 0, level 3 is element 2 of the first
    // list.
    return &levels[static_cast<std::size_t>(level - 1)];
}

void PreloadPool(std::string_view name, const engine::ObjectPool::Factory& prefab, int count) {
    engine::ObjectPool& pool = engine::Runtime::Current().pool();
    if (prefab) {
        pool.Register(std::string(name), prefab);
    }
    // Asks the pool and not the factory: with no factory set here, a template may still be
    // registered under this name.
    if (!pool.IsRegistered(name)) {
        engine::Log::Warning("Level controller: no \"{}\" template to preload", name);
        return;
    }
    pool.Preload(name, count);
}

} // namespace

// Start takes its level from the record loaded here, so this has to run first. A record set by the
// scene builder is kept; otherwise one on the same object is used.
void GameManager::Awake() {
    if (m_PlayerInfo == nullptr) {
        m_PlayerInfo = gameObject().GetComponent<PlayerInfo>();
    }
    if (m_PlayerInfo == nullptr) {
        engine::Log::Error("Level controller: no player record; levels start at 1");
        return;
    }
    m_PlayerInfo->Load();
    engine::Log::Info("Player record: level {}, money {}, keys {}", m_PlayerInfo->m_PlayerLevel,
                      m_PlayerInfo->m_Money, m_PlayerInfo->m_Key);
}

void GameManager::Start() {
    // PreloadPool goes through Runtime::Current(), so without a runtime the pools are left alone
    // and the level still loads.
    if (engine::Runtime::TryCurrent() != nullptr) {
        PreloadPool(kMoneyCollectPool, m_MoneyCollectPrefab, kPreloadedCoins);
        PreloadPool(kEffectStarPool, m_EffectStarPrefab, kPreloadedStars);
    }
    m_LevelCount = 0;
    LoadLevel(StartLevel());
    SendGameEvent(GameEvent::AppOpen);
}

void GameManager::Update() {
    if (!m_DeveloperMode) {
        return;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::F5)) {
        OnCheat();
    }
    // The capture runs under its own name so that a second F9 is ignored while it is under way.
    if (engine::Input::GetKeyDown(engine::KeyCode::F9) && !IsRunning("CoCapture")) {
        engine::Log::Info("Capture: every level from {} on",
                          m_PlayerInfo != nullptr ? m_PlayerInfo->m_PlayerLevel : 0);
        StartCoroutine(CoCapture(), "CoCapture");
    }
}

void GameManager::LoadLevel(int level) {
    if (m_LevelObjects.empty()) {
        engine::Log::Error("Level controller: there are no levels to load");
        return;
    }
    if (level < 1) {
        // Never index before the list; the record goes on from level 1
        // instead of counting up from below it.
        engine::Log::Warning("Level controller: level {} does not exist; playing level 1", level);
        if (m_PlayerInfo != nullptr && m_PlayerInfo->m_PlayerLevel < 1) {
            m_PlayerInfo->m_PlayerLevel = 1;
        }
        level = 1;
    }
    // The level is captured by value because the lambda may run frames later, when the stored
    // level can have changed.
    BeginWhenReady(TemplateOfLevel(level), [this, level](const LevelTemplate& levelTemplate) {
        BeginLevel(levelTemplate, GAME_MODE::Normal, level);
        // Sent from inside the begin step, so a load that is replaced while it waits counts as no
        // play.
        SendGameEvent(GameEvent::PlayLevel, {level});
        // Colour-mode and bonus levels carry no cleaning surface and keep the
        // background the level before left.
        if (m_BackgroundManager != nullptr && m_CurrentLevelObject != nullptr) {
            // An empty answer and a false one differ: empty leaves the background alone, false
            // sets background 0.
            if (const auto colorLevel = Links().IsColorLevel(*m_CurrentLevelObject)) {
                m_BackgroundManager->ChangeBG(*colorLevel ? 1 : 0);
            }
        }
    });
}

void GameManager::LoadDailyLevel(int dailyId, int level) {
    // The lookup comes before anything is torn down, so a wrong id or level still has the old
    // level on screen when normal play is loaded instead.
    const LevelTemplate* levelTemplate = CollectionLevel(Links(), GAME_MODE::Daily, "daily", dailyId, level);
    if (levelTemplate == nullptr) {
        ReturnToNormalPlay();
        return;
    }
    // The lambda uses the template it is given, since after a wait that is the coroutine's own
    // copy.
    BeginWhenReady(*levelTemplate, [this, dailyId, level](const LevelTemplate& ready) {
        BeginLevel(ready, GAME_MODE::Daily, level);
        SendGameEvent(GameEvent::PlayDaily, {dailyId, level});
        if (m_BackgroundManager != nullptr) {
            m_BackgroundManager->ChangeBG(2);
        }
    });
}

void GameManager::LoadHolidayLevel(int holidayId, int level) {
    const LevelTemplate* levelTemplate =
        CollectionLevel(Links(), GAME_MODE::Holiday, "holiday", holidayId, level);
    if (levelTemplate == nullptr) {
        ReturnToNormalPlay();
        return;
    }
    // kGameEvents has no row for holiday levels, so no play event is sent and holidayId serves the
    // lookup alone.
    BeginWhenReady(*levelTemplate, [this, level](const LevelTemplate& ready) {
        BeginLevel(ready, GAME_MODE::Holiday, level);
        if (m_BackgroundManager != nullptr) {
            m_BackgroundManager->ChangeBG(3);
        }
    });
}

bool GameManager::IsWaitingForLevel() const {
    return IsRunning(kWaitingLoad);
}

void GameManager::BeginWhenReady(const LevelTemplate& levelTemplate, LevelBegin begin) {
    // The newest load is the one the player asked for: one still waiting
    // gives way, so a second tap never starts two levels.
    StopCoroutine(kWaitingLoad);
    // A run stepped at a fixed rate must come out the same however fast the
    // worker threads are: its level starts in the frame that asks for it.
    const bool ready = !levelTemplate.prepare || engine::Time::FixedStep() ||
                       engine::Runtime::TryCurrent() == nullptr || levelTemplate.prepare();
    // The coroutine gets a copy of begin, so begin is still usable here when the coroutine cannot
    // be started; the level then begins at once instead of being lost.
    if (ready || !StartCoroutine(coBeginWhenReady(levelTemplate, begin), kWaitingLoad)) {
        begin(levelTemplate);
    }
}

// The old level goes first, because DestroyCurrentLevel works on m_CurrentLevelObject and also
// stops a completion sequence still running. The HUD is reset after the new object exists, since
// its hint is taken from that object.
void GameManager::BeginLevel(const LevelTemplate& levelTemplate, GAME_MODE mode, int level) {
    DestroyCurrentLevel();
    // Cleared here and not when the load is asked for, so a win stays pending while the next
    // level's files are read.
    m_WinPending = false;
    m_CurrentMode = mode;
    m_CurrentLevelObject = Instantiate(levelTemplate);
    ResetHud(level);
    m_StartTime = engine::Time::UnscaledTimeSinceStart();
    engine::Log::Info("Level {} begins", level);
}

// Both parameters are taken by value: the coroutine outlives the call that started it, and
// references into that call might not.
engine::Co GameManager::coBeginWhenReady(LevelTemplate levelTemplate, LevelBegin begin) {
    // prepare serves as the condition itself: it is asked again until it reports the files ready.
    co_await engine::Wait::Until(levelTemplate.prepare);
    begin(levelTemplate);
}

void GameManager::ReturnToNormalPlay() {
    engine::Log::Warning("Level controller: back to normal play");
    // The mode is not touched here; it becomes Normal when the loaded level begins.
    LoadLevel(m_PlayerInfo != nullptr ? m_PlayerInfo->m_PlayerLevel : 1);
}

void GameManager::UpdateScore(float score) {
    Links().SetHudProgress(score);
}

void GameManager::OnLevelComplete() {
    m_WinPending = true;
    ++m_LevelCount;
    SendGameEvent(GameEvent::LevelCompleted, {}, GetPlayTime());
    // A repeated report restarts the sequence, so two of them never run side by side and open two
    // popups.
    StopCoroutine("coLevelComplete");
    StartCoroutine(coLevelComplete(), "coLevelComplete");
}

// Vibration, bounce, confetti and sound start together; the bounce lasts 0.55 + 0.6 = 1.15 s, so
// it is over when the popup opens after 1 + 1.5 = 2.5 s or later. The confetti goes off one second
// after the popup.
engine::Co GameManager::coLevelComplete() {
    // The default of 1 means vibration is on until the setting is stored otherwise.
    if (engine::Prefs::GetInt(KeyString::KEY_SETTING_VIBRATE, 1) == 1) {
        engine::Vibrator::VibrateDefault();
    }
    if (m_CurrentLevelObject != nullptr) {
        engine::GameObject& level = *m_CurrentLevelObject;
        const engine::Vec3 scale = level.transform().localScale();
        // The tween's callback can come after the next load has destroyed this level, so it holds
        // a weak handle and checks it before the second tween.
        std::weak_ptr<engine::GameObject> alive = level.weak();
        engine::Tweens::Scale(level, scale * kBounceScale, kBounceUpSeconds)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([alive, scale] {
                if (auto object = alive.lock(); object && !object->isDestroyed()) {
                    engine::Tweens::Scale(*object, scale, kBounceDownSeconds).SetEase(engine::Ease::InBack);
                }
            });
    }
    if (m_Confetti != nullptr) {
        m_Confetti->SetActive(true);
    }
    Links().PlayWinSound();
    co_await engine::Wait::Seconds(1.0f);
    co_await engine::Wait::Seconds(1.5f);
    // A screen the player opened meanwhile (the pause, the settings) is
    // closed first: the result opened under it would be out of sight, and
    // the collection it opens drawn beneath it.
    if (Links().IsScreenOverPlay()) {
        co_await engine::Wait::Until([this] { return !Links().IsScreenOverPlay(); });
    }
    // The popup is chosen once per win and only now, because the choice can change
    // emptyLevelCount; asking twice would count one level as two.
    Links().ShowPopup(PopupAfterCompletion());
    co_await engine::Wait::Seconds(1.0f);
    // If a new level begins within that second, this coroutine is stopped and DestroyCurrentLevel
    // hides the confetti in its place.
    if (m_Confetti != nullptr) {
        m_Confetti->SetActive(false);
    }
}

PopupName GameManager::PopupAfterCompletion() {
    switch (m_CurrentMode) {
    case GAME_MODE::Daily: {
        const auto place = Links().CurrentCollectionPlace(GAME_MODE::Daily);
        // After the third level of a daily collection, spray level 5 still gets the upgrade popup
        // and 6 gets the result, the same limit as in IsLevelShowUpgrade.
        const bool thirdLevel = place && place->level == 3;
        const bool sprayLeft = m_PlayerInfo != nullptr && m_PlayerInfo->m_SprayLevel <= 5;
        return thirdLevel && sprayLeft ? PopupName::PopupUpgradeSpray : PopupName::PopupResult;
    }
    case GAME_MODE::Holiday:
        return PopupName::PopupResult;
    case GAME_MODE::Normal:
        break;
    }
    return IsLevelShowUpgrade() ? PopupName::PopupUpgradeSpray : PopupName::PopupResult;
}

int GameManager::GetPlayTime() const {
    // The cast drops the fraction: 59.9 seconds count as 59.
    return static_cast<int>(engine::Time::UnscaledTimeSinceStart() - m_StartTime);
}

// Not a plain query: it moves emptyLevelCount on, so it must be called once for each completed
// normal level.
bool GameManager::IsLevelShowUpgrade() {
    if (m_PlayerInfo == nullptr) {
        return false;
    }
    const bool chestDue = m_PlayerInfo->m_Key > 2;
    const bool groupDue = Links().IsNewGroupCompleted();
    // Three keys, a newly completed group or a spray at level 6 rule the offer out, even on the
    // fixed levels below, and start the uneventful count afresh.
    if (chestDue || groupDue || m_PlayerInfo->m_SprayLevel >= 6) {
        emptyLevelCount = 0;
        return false;
    }
    const int level = m_PlayerInfo->m_PlayerLevel;
    if (level == 3 || level == 6 || level == 12 || level == 19 || level == 23) {
        return true;
    }
    if (level < 25) {
        return false;
    }
    // With the count at 0 on reaching level 25 and nothing else due, levels 25 and 26 raise it to
    // 1 and 2, level 27 makes it 3, which shows the offer and resets it; the next offer comes at
    // level 30.
    const int uneventful = emptyLevelCount + 1;
    if (uneventful > 2) {
        emptyLevelCount = 0;
        return true;
    }
    emptyLevelCount = uneventful;
    return false;
}

// The mode of the level being left decides what advances: a collection's place for daily and
// holiday, the stored player level for normal.
void GameManager::OnNextLevel() {
    switch (m_CurrentMode) {
    case GAME_MODE::Daily:
    case GAME_MODE::Holiday:
        Links().StepCollectionLevel(m_CurrentMode);
        // Read after the step, so this is the place to play next; an empty place means there is
        // none and leads back to normal play.
        if (const auto place = Links().CurrentCollectionPlace(m_CurrentMode)) {
            if (m_CurrentMode == GAME_MODE::Daily) {
                LoadDailyLevel(place->collection, place->level);
            } else {
                LoadHolidayLevel(place->collection, place->level);
            }
        } else {
            ReturnToNormalPlay();
        }
        break;
    case GAME_MODE::Normal:
        if (m_PlayerInfo == nullptr) {
            engine::Log::Error("Level controller: no player record to advance");
            return;
        }
        // A plain + 1 on the largest int would overflow, which is undefined for signed numbers.
        m_PlayerInfo->m_PlayerLevel = SaturatingAdd(m_PlayerInfo->m_PlayerLevel, 1);
        LoadLevel(m_PlayerInfo->m_PlayerLevel);
        break;
    }
}

void GameManager::OnCheat() {
    // FinishLevel returning false means the level could not be ended this way, and that is only
    // logged.
    if (m_CurrentLevelObject == nullptr || !Links().FinishLevel(*m_CurrentLevelObject)) {
        engine::Log::Info("Cheat: this level has no shortcut to its end");
    }
}

bool GameManager::TakeScreenShot(int num) {
    if (m_CaptureFolder.empty()) {
        engine::Log::Warning("Capture: no capture folder is set");
        return false;
    }
    // The first camera found is the fallback; one tagged as the main camera takes its place.
    auto* camera = scene().FindObjectOfType<engine::Camera>();
    for (engine::Camera* candidate : scene().FindObjectsOfType<engine::Camera>()) {
        if (candidate->gameObject().CompareTag(engine::Camera::kMainCameraTag)) {
            camera = candidate;
            break;
        }
    }
    if (camera == nullptr) {
        engine::Log::Warning("Capture: the scene has no camera");
        return false;
    }
    const int level = m_PlayerInfo != nullptr ? m_PlayerInfo->m_PlayerLevel : 0;
    // The number is the stored player level: level 12, shot 3 gives Level12_3.png.
    const std::filesystem::path file = m_CaptureFolder / fmt::format("Level{}_{}.png", level, num);
    if (!engine::ScreenCapture::CaptureCamera(*camera, kCaptureWidth, kCaptureHeight, file)) {
        return false;
    }
    engine::Log::Info("Took screenshot to: {0}", file.string());
    return true;
}

// Takes six views of a level, then moves on through OnNextLevel, which in normal mode also raises
// the stored level and so names the next pictures. It ends after kCaptureLevels levels or when a
// level has no object.
engine::Co GameManager::CoCapture() {
    co_await engine::Wait::Seconds(3.0f);
    constexpr float kTurns[] = {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f};
    for (int captured = 0; captured < kCaptureLevels; ++captured) {
        if (m_CurrentLevelObject == nullptr) {
            co_return;
        }
        // Crystal shows its inner objects through itself; the pictures want the shell alone.
        if (m_CurrentLevelObject->name().find("Crystal") != std::string::npos) {
            for (engine::GameObject* inner : Links().InnerObjects(*m_CurrentLevelObject)) {
                if (inner == nullptr) {
                    continue;
                }
                for (auto* renderer : inner->GetComponentsInChildren<engine::MeshRenderer>(true)) {
                    renderer->SetEnabled(false);
                }
            }
        }
        for (int shot = 0; shot < 6; ++shot) {
            engine::Transform& turn = m_CurrentLevelObject->transform();
            const engine::Vec3 euler = turn.localEulerAngles();
            // Only the turn about y is replaced; the level keeps its own tilt in x and z.
            turn.SetLocalEulerAngles({euler.x, kTurns[shot], euler.z});
            // The last turn is taken in the frame of its shot.
            if (shot < 5) {
                co_await engine::Wait::NextFrame();
            }
            TakeScreenShot(shot + 1);
        }
        OnNextLevel();
        // The shots are of the next level, not of this one again while the next one's files are read.
        if (IsWaitingForLevel()) {
            co_await engine::Wait::Until([this] { return !IsWaitingForLevel(); });
        }
        co_await engine::Wait::Seconds(0.1f);
    }
}

// t falls from 1 at start to 0 at end, and speed is the divisor of each step, so a larger value
// means slower movement. With a = 0 the move takes `time` seconds; a positive a stretches it.
engine::Co GameManager::CoAppear(engine::GameObject& object, engine::Vec3 start, engine::Vec3 end, float time,
                                 float a) {
    std::weak_ptr<engine::GameObject> alive = object.weak();
    object.transform().SetPosition(start);
    float t = 1.0f;
    float speed = time;
    while (true) {
        // With time 0.5, a 0.1 and frames of 0.1 s, the first step is 0.1 / 0.5 = 0.2 and t
        // becomes 0.8; the next divides by 0.6 and t becomes about 0.63.
        t = std::clamp(t - engine::Time::DeltaTime() / speed, 0.0f, 1.0f);
        speed += a;
        auto live = alive.lock();
        // Checked on every pass, because the object may have been destroyed during the wait for
        // the frame's end.
        if (!live || live->isDestroyed()) {
            co_return;
        }
        if (t <= 0.0f) {
            live->transform().SetPosition(end);
            co_return;
        }
        live->transform().SetPosition(end + (start - end) * t);
        co_await engine::Wait::EndOfFrame();
    }
}

engine::Co GameManager::CoDestroyDelay(engine::GameObject& object, engine::Vec3 start, engine::Vec3 end,
                                       float time, float a) {
    std::weak_ptr<engine::GameObject> alive = object.weak();
    co_await CoAppear(object, start, end, time, a);
    // CoAppear also returns early when the object has gone, so reaching this line does not prove
    // that it still exists.
    if (auto live = alive.lock(); live && !live->isDestroyed()) {
        live->scene().Destroy(*live);
    }
}

void GameManager::PrefetchStartLevel() const {
    if (m_LevelObjects.empty()) {
        return;
    }
    // Raising the level to at least 1 matches LoadLevel's own correction, so the files read ahead
    // are those of the level it will pick.
    const LevelTemplate& levelTemplate = TemplateOfLevel(std::max(StartLevel(), 1));
    if (levelTemplate.prepare) {
        // Called for its effect of starting the read; whether the files are ready is asked again
        // when the level loads.
        levelTemplate.prepare();
    }
}

int GameManager::StartLevel() const {
    return m_PlayerInfo != nullptr ? m_PlayerInfo->m_PlayerLevel : 1;
}

// Needs a level of at least 1 and a list that is not empty, which both callers check first; an
// empty list would divide by zero. With 10 levels, level 10 gives index 9 and level 11 gives index
// 0 again.
const LevelTemplate& GameManager::TemplateOfLevel(int level) const {
    return m_LevelObjects[static_cast<std::size_t>(level - 1) % m_LevelObjects.size()];
}

// A null result is allowed: the level begins without an object, and the code that uses
// m_CurrentLevelObject here tests it first.
engine::GameObject* GameManager::Instantiate(const LevelTemplate& levelTemplate) {
    if (!levelTemplate.create) {
        engine::Log::Error("Level controller: level \"{}\" has nothing to build", levelTemplate.name);
        return nullptr;
    }
    engine::GameObject& object = levelTemplate.create(scene());
    object.transform().SetPosition({0.0f, 0.0f, 0.0f});
    return &object;
}

void GameManager::ResetHud(int level) {
    Links().SetHudLevel(level);
    Links().SetHudProgress(0.0f);
    if (m_CurrentLevelObject != nullptr) {
        Links().SetHudHint(*m_CurrentLevelObject);
    }
}

// Stands in one shared default object when m_Links is unset, so callers can use the result without
// a null check.
GameManagerLinks& GameManager::Links() {
    static GameManagerLinks none;
    return m_Links ? *m_Links : none;
}

void GameManager::DestroyCurrentLevel() {
    // The popup of a level that is gone must not open over the next one.
    if (IsRunning("coLevelComplete")) {
        // The stopped coroutine can no longer hide the confetti at its end, so that is done here.
        StopCoroutine("coLevelComplete");
        if (m_Confetti != nullptr) {
            m_Confetti->SetActive(false);
        }
    }
    if (m_CurrentLevelObject != nullptr) {
        scene().Destroy(*m_CurrentLevelObject);
        m_CurrentLevelObject = nullptr;
    }
}

} // namespace spritz
