#include "game/autoplay/AutoplayBot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/autoplay/AdWatcher.hpp"
#include "game/autoplay/DirtAim.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIPopup.hpp"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <string_view>
#include <utility>

namespace spritz {
namespace {

constexpr float kTapInterval = 0.6f;   // seconds between taps on one popup
constexpr float kSettleTime = 0.7f;    // a popup's show animation before the first tap
constexpr float kBackAfter = 8.0f;     // no button worked: try the back key
constexpr float kStrokeSeconds = 3.5f; // a stroke ends after this long
constexpr float kRestSeconds = 0.12f;  // between two strokes
constexpr float kSweepSpeed = 1.6f;    // screen heights per second

// The buttons a player would take to move on, best first.
constexpr std::array<std::string_view, 9> kForwardWords = {"Next",   "Continue", "Claim", "Close", "Later",
                                                           "Resume", "No",       "Ok",    "Back"};

bool IsLive(const engine::Button& button) {
    return button.isActiveAndEnabled() && button.IsInteractable();
}

int ForwardRank(const engine::Button& button, const std::vector<const engine::GameObject*>& rewardsTried) {
    // A rewarded video offered is watched, once per button and level: a
    // video that cannot come leaves the player the plain way on.
    if (button.gameObject().CompareTag("Reward") &&
        std::find(rewardsTried.begin(), rewardsTried.end(), &button.gameObject()) == rewardsTried.end()) {
        return -1;
    }
    if (button.gameObject().CompareTag("Primary")) {
        return 0;
    }
    const std::string& name = button.gameObject().name();
    for (std::size_t i = 0; i < kForwardWords.size(); ++i) {
        if (name.find(kForwardWords[i]) != std::string::npos) {
            return 1 + static_cast<int>(i);
        }
    }
    return 100;
}

// The button of the popup that moves the player on, or null.
engine::Button* ForwardButton(UIPopup& popup, const std::vector<const engine::GameObject*>& rewardsTried) {
    engine::Button* best = nullptr;
    int bestRank = 0;
    for (engine::Button* button : popup.gameObject().GetComponentsInChildren<engine::Button>()) {
        if (!IsLive(*button) || button->gameObject().GetComponent<engine::RectTransform>() == nullptr) {
            continue;
        }
        const int rank = ForwardRank(*button, rewardsTried);
        if (best == nullptr || rank < bestRank) {
            best = button;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace

AutoplayBot::AutoplayBot(int levels, Print print) : AutoplayBot(levels, std::move(print), Limits{}) {}

AutoplayBot::AutoplayBot(int levels, Print print, Limits limits)
    : m_levelsWanted(levels), m_print(std::move(print)), m_limits(limits) {}

void AutoplayBot::Feed(int frame) {
    m_frame = frame;
    if (m_done) {
        return;
    }
    const float now = engine::Time::UnscaledTimeSinceStart();
    // A tap and the back key last one frame each: down now, up at the next.
    if (m_tapPending) {
        engine::Input::ReleasePointer(m_finger);
        m_tapPending = false;
        return;
    }
    if (m_backPending) {
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
        m_backPending = false;
        return;
    }
    TrackLevel(now);
    if (m_done) {
        return;
    }
    if (const AdOnScreen ad = LookAtAd(); ad.up) {
        // The ad takes the screen; what lies under it waits (and its clock too).
        Release();
        m_top = nullptr;
        if (ad.close) {
            Tap(*ad.close);
        }
        return;
    }
    PlayScene* play = PlayScene::Instance();
    UIPopup* top = play != nullptr ? play->TopPopup() : nullptr;
    if (top != nullptr && top->m_PopUpName != PopupName::PopupIngame) {
        Release();
        HandlePopup(*top, now);
        return;
    }
    m_top = nullptr;
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->m_CurrentLevelObject == nullptr) {
        return; // nothing to play yet
    }
    Spray(game->m_CurrentLevelObject->GetComponent<WaterSplash>(), now);
}

void AutoplayBot::TrackLevel(float now) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->m_CurrentLevelObject == nullptr) {
        if (now - m_seenLevelAt > m_limits.popupSeconds) {
            m_print(fmt::format("stuck: no level object for {:.0f} s", now - m_seenLevelAt));
            Stop(1);
        }
        return;
    }
    m_seenLevelAt = now;
    const auto level = game->m_CurrentLevelObject->weak();
    if (level.lock() != m_level.lock() || m_level.expired()) {
        if (m_levelsPlayed >= m_levelsWanted) {
            Stop(m_exitCode); // the level after the last one has loaded: the road ran through
            return;
        }
        m_level = level;
        m_levelNumber = game->m_PlayerInfo != nullptr ? game->m_PlayerInfo->m_PlayerLevel : 0;
        m_completions = game->m_LevelCount;
        m_levelStart = now;
        m_reported = false;
        m_strokes = 0;
        m_cheers = 0;
        m_lastStage = -1;
        m_rewardsTried.clear();
        Release();
    }
    if (auto* splash = game->m_CurrentLevelObject->GetComponent<WaterSplash>()) {
        // A stage climbs one step per frame at most; every step up is a cheer.
        if (splash->m_MovePerfectiton > m_lastStage && splash->m_MovePerfectiton >= 1) {
            ++m_cheers;
        }
        m_lastStage = splash->m_MovePerfectiton;
    }
    if (!m_reported && game->m_LevelCount > m_completions) {
        ReportLevel(now, true);
        Release();
    } else if (!m_reported && now - m_levelStart > m_limits.levelSeconds) {
        ReportLevel(now, false);
        Stop(1);
    }
}

void AutoplayBot::ReportLevel(float now, bool finished) {
    m_reported = true;
    ++m_levelsPlayed;
    std::string line = fmt::format("level {}: {:.1f} s, {} strokes, {} cheers", m_levelNumber,
                                   now - m_levelStart, m_strokes, m_cheers);
    if (!finished) {
        const GameManager* game = GameManager::Instance();
        const WaterSplash* splash = game != nullptr && game->m_CurrentLevelObject != nullptr
                                        ? game->m_CurrentLevelObject->GetComponent<WaterSplash>()
                                        : nullptr;
        line += splash != nullptr && splash->m_Target > 0
                    ? fmt::format(" (not finished: {} of {} dirt pixels washed)", splash->m_Count,
                                  splash->m_Target)
                    : " (not finished)";
    }
    m_print(line);
}

void AutoplayBot::HandlePopup(UIPopup& top, float now) {
    if (&top != m_top) {
        m_top = &top;
        m_topSince = now;
        m_lastTap = -1.0f;
    }
    const float shown = now - m_topSince;
    if (shown > m_limits.popupSeconds) {
        m_print(fmt::format("stuck: popup {} stayed on top for {:.0f} s", static_cast<int>(top.m_PopUpName),
                            shown));
        Stop(1);
        return;
    }
    if (shown < kSettleTime || (m_lastTap >= 0.0f && now - m_lastTap < kTapInterval)) {
        return;
    }
    m_lastTap = now;
    engine::Button* button = m_collections.Pick(top, m_levelNumber);
    if (button == nullptr && shown < kBackAfter) {
        button = ForwardButton(top, m_rewardsTried);
    }
    if (button == nullptr) {
        engine::Input::PressKey(engine::KeyCode::Escape);
        m_backPending = true;
        return;
    }
    if (button->gameObject().CompareTag("Reward")) {
        m_rewardsTried.push_back(&button->gameObject());
    }
    Tap(button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().center());
}

void AutoplayBot::Tap(engine::Vec2 point) {
    m_finger = point;
    engine::Input::PressPointer(m_finger);
    m_tapPending = true;
}

void AutoplayBot::Spray(WaterSplash* splash, float now) {
    const engine::Camera* camera = engine::Camera::main();
    if (m_reported || camera == nullptr) {
        Release();
        return;
    }
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // The stream hits a sixth of the screen above the finger; the finger
    // stays on screen and clear of the top bar.
    const float lift = static_cast<float>(engine::Screen::height() / 6);
    DirtAimSearch search;
    search.screenSize = {width, height};
    search.step = std::max(6.0f, width / 40.0f);
    search.min = {width * 0.04f, lift + height * 0.02f};
    search.max = {width * 0.96f, height * 0.84f};

    if (splash == nullptr) {
        // A level without a cleaning surface: a plain sweep across the middle.
        if (!m_holding && now - m_releasedAt > 0.5f) {
            ++m_strokes;
            PressAt({width * 0.2f, height * 0.4f});
            m_strokeStart = now;
        } else if (m_holding) {
            const float t = std::min(1.0f, (now - m_strokeStart) / 1.5f);
            m_finger = {width * (0.2f + 0.6f * t), height * 0.4f};
            engine::Input::MovePointer(m_finger);
            if (t >= 1.0f) {
                Release();
                m_releasedAt = now;
            }
        }
        return;
    }
    if (!m_holding) {
        if (now - m_releasedAt < kRestSeconds || m_frame % 4 != 0) {
            return;
        }
        if (auto aim = FindDirtAim(*splash, *camera, search)) {
            ++m_strokes;
            m_aim = m_target = aim->screen;
            m_strokeStart = now;
            PressAt(m_aim - engine::Vec2{0.0f, lift});
        }
        return;
    }
    if (m_frame % 3 == 0) {
        auto next = FindDirtAimNear(*splash, *camera, search, m_aim, height * 0.08f);
        if (!next) {
            next = FindDirtAim(*splash, *camera, search);
        }
        if (!next || now - m_strokeStart > kStrokeSeconds) {
            Release();
            m_releasedAt = now;
            return;
        }
        m_target = next->screen;
    }
    // Sweep toward the target at a finger's speed rather than jumping.
    const engine::Vec2 to = m_target - m_aim;
    const float reach = kSweepSpeed * height * std::max(engine::Time::UnscaledDeltaTime(), 1.0f / 120.0f);
    const float distance = glm::length(to);
    m_aim = distance <= reach ? m_target : m_aim + to * (reach / distance);
    m_finger = m_aim - engine::Vec2{0.0f, lift};
    engine::Input::MovePointer(m_finger);
}

void AutoplayBot::PressAt(engine::Vec2 finger) {
    m_finger = finger;
    engine::Input::PressPointer(finger);
    m_holding = true;
}

void AutoplayBot::Release() {
    if (m_holding) {
        engine::Input::ReleasePointer(m_finger);
        m_holding = false;
    }
}

void AutoplayBot::Stop(int exitCode) {
    Release();
    m_exitCode = std::max(m_exitCode, exitCode);
    m_done = true;
    engine::Application::Quit();
}

} // namespace spritz
