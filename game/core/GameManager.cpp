#include "game/core/GameManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/flow/Tweens.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/BackGroundManager.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace spritz {
namespace {

constexpr const char* kMoneyCollect = "MoneyCollect";
constexpr const char* kEffectStar = "EffectStar";

// The completion bounce: up by a fifth with an overshoot, then back with a pull.
constexpr float kBounceScale = 1.2f;
constexpr float kBounceUpSeconds = 0.55f;
constexpr float kBounceDownSeconds = 0.6f;

// The capture: a portrait phone screen, six views a level.
constexpr int kCaptureWidth = 1080;
constexpr int kCaptureHeight = 1920;
constexpr int kCaptureLevels = 999;

void PreloadPool(std::string_view name, const engine::ObjectPool::Factory& prefab, int count) {
    engine::ObjectPool& pool = engine::Runtime::Current().pool();
    if (prefab) {
        pool.Register(std::string(name), prefab);
    }
    if (!pool.IsRegistered(name)) {
        engine::Log::Warning("Level controller: no \"{}\" template to preload", name);
        return;
    }
    pool.Preload(name, count);
}

} // namespace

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
    if (engine::Runtime::TryCurrent() != nullptr) {
        PreloadPool(kMoneyCollect, m_MoneyCollectPrefab, kPreloadedCoins);
        PreloadPool(kEffectStar, m_EffectStarPrefab, kPreloadedStars);
    }
    m_LevelCount = 0;
    LoadLevel(m_PlayerInfo != nullptr ? m_PlayerInfo->m_PlayerLevel : 1);
}

void GameManager::Update() {}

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
    DestroyCurrentLevel();
    m_CurrentMode = GAME_MODE::Normal;
    const std::size_t count = m_LevelObjects.size();
    const LevelTemplate& levelTemplate = m_LevelObjects[static_cast<std::size_t>(level - 1) % count];
    m_CurrentLevelObject = Instantiate(levelTemplate);
    ResetHud(level);
    m_StartTime = engine::Time::UnscaledTimeSinceStart();
}

void GameManager::LoadDailyLevel(int dailyId, int level) {
    (void)dailyId;
    (void)level;
}

void GameManager::LoadHolidayLevel(int holidayId, int level) {
    (void)holidayId;
    (void)level;
}

void GameManager::UpdateScore(float score) {
    (void)score;
}

void GameManager::OnLevelComplete() {
    ++m_LevelCount;
    StopCoroutine("coLevelComplete");
    StartCoroutine(coLevelComplete(), "coLevelComplete");
}

engine::Co GameManager::coLevelComplete() {
    if (engine::Prefs::GetInt(KeyString::KEY_SETTING_VIBRATE, 1) == 1) {
    }
    if (m_CurrentLevelObject != nullptr) {
        engine::GameObject& level = *m_CurrentLevelObject;
        const engine::Vec3 scale = level.transform().localScale();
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
    co_await engine::Wait::Seconds(1.0f);
    co_await engine::Wait::Seconds(1.5f);
    co_await engine::Wait::Seconds(1.0f);
    if (m_Confetti != nullptr) {
        m_Confetti->SetActive(false);
    }
}

int GameManager::GetPlayTime() const {
    return static_cast<int>(engine::Time::UnscaledTimeSinceStart() - m_StartTime);
}

bool GameManager::IsLevelShowUpgrade() {
    if (m_PlayerInfo == nullptr) {
        return false;
    }
    const bool chestDue = m_PlayerInfo->m_Key > 2;
    const bool groupDue = false;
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
    const int uneventful = emptyLevelCount + 1;
    if (uneventful > 2) {
        emptyLevelCount = 0;
        return true;
    }
    emptyLevelCount = uneventful;
    return false;
}

void GameManager::OnNextLevel() {
    switch (m_CurrentMode) {
    case GAME_MODE::Daily:
    case GAME_MODE::Holiday:
        break;
    case GAME_MODE::Normal:
        if (m_PlayerInfo == nullptr) {
            engine::Log::Error("Level controller: no player record to advance");
            return;
        }
        m_PlayerInfo->m_PlayerLevel += 1;
        LoadLevel(m_PlayerInfo->m_PlayerLevel);
        break;
    }
}

void GameManager::OnCheat() {}

bool GameManager::TakeScreenShot(int num) {
    if (m_CaptureFolder.empty()) {
        engine::Log::Warning("Capture: no capture folder is set");
        return false;
    }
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
    const std::filesystem::path file = m_CaptureFolder / fmt::format("Level{}_{}.png", level, num);
    if (!engine::ScreenCapture::CaptureCamera(*camera, kCaptureWidth, kCaptureHeight, file)) {
        return false;
    }
    engine::Log::Info("Took screenshot to: {0}", file.string());
    return true;
}

engine::Co GameManager::CoCapture() {
    co_await engine::Wait::Seconds(3.0f);
    constexpr float kTurns[] = {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f};
    for (int captured = 0; captured < kCaptureLevels; ++captured) {
        if (m_CurrentLevelObject == nullptr) {
            co_return;
        }
        for (int shot = 0; shot < 6; ++shot) {
            engine::Transform& turn = m_CurrentLevelObject->transform();
            const engine::Vec3 euler = turn.localEulerAngles();
            turn.SetLocalEulerAngles({euler.x, kTurns[shot], euler.z});
            // The last turn is taken in the frame of its shot.
            if (shot < 5) {
                co_await engine::Wait::NextFrame();
            }
            TakeScreenShot(shot + 1);
        }
        OnNextLevel();
        co_await engine::Wait::Seconds(0.1f);
    }
}

engine::Co GameManager::CoAppear(engine::GameObject& object, engine::Vec3 start, engine::Vec3 end, float time,
                                 float a) {
    std::weak_ptr<engine::GameObject> alive = object.weak();
    object.transform().SetPosition(start);
    float t = 1.0f;
    float speed = time;
    while (true) {
        t = std::clamp(t - engine::Time::DeltaTime() / speed, 0.0f, 1.0f);
        speed += a;
        auto live = alive.lock();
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
    if (auto live = alive.lock(); live && !live->isDestroyed()) {
        live->scene().Destroy(*live);
    }
}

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
    (void)level;
}

void GameManager::DestroyCurrentLevel() {
    if (m_CurrentLevelObject != nullptr) {
        scene().Destroy(*m_CurrentLevelObject);
        m_CurrentLevelObject = nullptr;
    }
}

} // namespace spritz
