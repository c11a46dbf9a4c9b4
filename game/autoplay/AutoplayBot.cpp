/*
 * Plays the game through synthetic input, taking at most one decision per Feed call. Feed first
 * ends a pending tap or back press, then lets TrackLevel follow the level and its time limits, and
 * then gives the frame to the first thing that needs it: an ad, a popup, a timed entry, a bonus
 * level or the dirt. They share one finger, so a held stroke is released before an ad or popup is
 * tapped. Counters kept per level go into the printed line and, when a report is set, into a
 * record closed at the next level or on stopping.
 */
#include "game/autoplay/AutoplayBot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/autoplay/AdWatcher.hpp"
#include "game/autoplay/DirtAim.hpp"
#include "game/autoplay/TimedEntry.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/gameplay/BonusLevel.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "game/gameplay/WaterSplash_ColorMode.hpp"
#include "game/services/AdmobController.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIPopup.hpp"

#include <algorithm>
#include <array>
#include <cmath>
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

// A badge on a button calls the player there (the shop when a tool can be bought).
bool HasLiveBadge(const engine::Button& button) {
    for (const engine::Transform* child : button.transform().children()) {
        if (child->gameObject().activeInHierarchy() && child->gameObject().CompareTag("Badge")) {
            return true;
        }
    }
    return false;
}

// Lower ranks win. A name is matched by substring and the first word in the list that fits
// decides, so "CloseButton" ranks 4 (index 3 plus 1), behind a Primary button at 0.
int ForwardRank(const engine::Button& button, const std::vector<const engine::GameObject*>& rewardsTried) {
    // A purchase the player can afford is made first, as a diligent player would.
    if (button.gameObject().CompareTag("Buy") || HasLiveBadge(button)) {
        return -2;
    }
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
    // An unknown button still has a rank, so it gets tapped when the popup offers nothing better.
    return 100;
}

// The popups that mark a moment of the balancing report.
std::optional<std::string_view> MomentOf(PopupName popup) {
    switch (popup) {
    case PopupName::PopupOpenBox:
        return "chest";
    case PopupName::PopupGift:
        return "gift";
    case PopupName::PopupUpgradeSpray:
        return "upgrade";
    case PopupName::PopupInventoryPreview:
        return "collection";
    case PopupName::PopupDaily:
        return "daily";
    case PopupName::PopupShop:
        return "shop";
    default:
        return std::nullopt;
    }
}

// Daily and holiday take precedence over the kind of level: a colour level played in daily mode is
// recorded as "daily".
std::string ModeOf(const GameManager& game) {
    switch (game.m_CurrentMode) {
    case GAME_MODE::Daily:
        return "daily";
    case GAME_MODE::Holiday:
        return "holiday";
    case GAME_MODE::Normal:
        break;
    }
    const auto* splash = game.m_CurrentLevelObject != nullptr
                             ? game.m_CurrentLevelObject->GetComponent<WaterSplash>()
                             : nullptr;
    return splash != nullptr && splash->m_IsColorLevel ? "colour" : "normal";
}

int VideosWatched() {
    const AdmobController* ads = AdmobController::Instance();
    return ads != nullptr ? ads->rewardVideosWatched : 0;
}

// The button of the popup that moves the player on, or null.
engine::Button* ForwardButton(UIPopup& popup, const std::vector<const engine::GameObject*>& rewardsTried) {
    engine::Button* best = nullptr;
    int bestRank = 0;
    for (engine::Button* button : popup.gameObject().GetComponentsInChildren<engine::Button>()) {
        // HandlePopup taps the centre of the button's RectTransform, so a button without one
        // cannot be a candidate here.
        if (!IsLive(*button) || button->gameObject().GetComponent<engine::RectTransform>() == nullptr) {
            continue;
        }
        const int rank = ForwardRank(*button, rewardsTried);
        // The strict comparison keeps the earlier button on a tie, and the null test makes the
        // starting value of bestRank irrelevant.
        if (best == nullptr || rank < bestRank) {
            best = button;
            bestRank = rank;
        }
    }
    return best;
}

// The newest screen open besides the HUD: the HUD reopened after a screen
// (the rate prompt after a collection's preview) still leaves it on view.
UIPopup* ScreenOverHud(const PlayScene& play) {
    const auto& open = play.m_ListPopupOpening;
    const auto it = std::find_if(open.rbegin(), open.rend(), [](const UIPopup* popup) {
        return popup->m_PopUpName != PopupName::PopupIngame;
    });
    return it != open.rend() ? *it : nullptr;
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
    // TrackLevel may have stopped the bot just now, and no input may follow that.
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
    UIPopup* top = play != nullptr ? ScreenOverHud(*play) : nullptr;
    if (top != nullptr) {
        Release();
        HandlePopup(*top, now);
        return;
    }
    // Forgetting the popup restarts its clock if it opens again; with the old m_topSince it could
    // count as stuck at once.
    m_top = nullptr;
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->m_CurrentLevelObject == nullptr || game->IsWaitingForLevel()) {
        return; // nothing to play yet: the level on screen is about to go
    }
    // An open daily or holiday level comes before the next normal one: its
    // button on the HUD, then the tile the popup offers.
    if (!m_entryTapped && m_strokes == 0 && !m_holding && game->m_CurrentMode == GAME_MODE::Normal) {
        // Set before the lookup, so the entry is looked for once per level whether or not one is
        // open. TrackLevel clears the flag when a new level appears.
        m_entryTapped = true;
        if (const auto entry = PlayableTimedEntry()) {
            Tap(*entry);
            return;
        }
    }
    if (const auto* bonus = game->m_CurrentLevelObject->GetComponent<BonusLevel>()) {
        SweepBonus(*bonus, now);
        return;
    }
    // The component may be missing; Spray takes null as a level to sweep without aiming.
    Spray(game->m_CurrentLevelObject->GetComponent<WaterSplash>(), now);
}

// Detects a new level, resets the counters for it, and reports the current one when it finishes or
// runs out of time. It runs before any popup handling, so the time spent on popups counts toward
// an unreported level's limit.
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
    // Weak references are compared rather than addresses, so a new level placed where a destroyed
    // one stood is not taken for the old one.
    if (level.lock() != m_level.lock() || m_level.expired()) {
        // The stop waits for one more level to load. With 3 levels wanted, the bot taps through
        // the popups after the third and ends when the fourth object appears.
        if (m_levelsPlayed >= m_levelsWanted) {
            Stop(m_exitCode); // the level after the last one has loaded: the road ran through
            return;
        }
        m_level = level;
        m_levelNumber = game->m_PlayerInfo != nullptr ? game->m_PlayerInfo->m_PlayerLevel : 0;
        // Needs m_levelNumber set first, since the new record copies it. The previous record is
        // closed in here, so money earned on the popups after a level still counts toward that
        // level.
        StartRecord();
        // The level counts as finished once m_LevelCount rises above this snapshot.
        m_completions = game->m_LevelCount;
        m_levelStart = now;
        m_reported = false;
        m_strokes = 0;
        m_cheers = 0;
        m_lastStage = -1;
        m_rewardsTried.clear();
        m_entryTapped = false;
        Release();
    }
    if (auto* splash = game->m_CurrentLevelObject->GetComponent<WaterSplash>()) {
        // A stage climbs one step per frame at most; every step up is a cheer.
        if (splash->m_MovePerfectiton > m_lastStage && splash->m_MovePerfectiton >= 1) {
            ++m_cheers;
        }
        // Stored when the stage falls as well, so climbing back up counts as another cheer.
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

// Counts the level as played whether finished or not, and fills the timing part of the record. The
// record stays open, because FinishRecord adds the money, keys and videos later.
void AutoplayBot::ReportLevel(float now, bool finished) {
    m_reported = true;
    ++m_levelsPlayed;
    if (m_record) {
        m_record->seconds = now - m_levelStart;
        m_record->strokes = m_strokes;
        m_record->cheers = m_cheers;
        m_record->finished = finished;
    }
    std::string line = fmt::format("level {} ({}): {:.1f} s, {} strokes, {} cheers", m_levelNumber,
                                   PlayedMode(), now - m_levelStart, m_strokes, m_cheers);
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

// Gives the two words of the printed line, such as "paint, daily". Unlike ModeOf, it keeps the
// kind of level and the game mode apart.
std::string AutoplayBot::PlayedMode() const {
    const GameManager* game = GameManager::Instance();
    const engine::GameObject* level = game != nullptr ? game->m_CurrentLevelObject : nullptr;
    const char* kind = "clean";
    if (level != nullptr && level->GetComponent<BonusLevel>() != nullptr) {
        kind = "bonus";
    } else if (level != nullptr && level->GetComponent<WaterSplash_ColorMode>() != nullptr) {
        kind = "paint";
    }
    const GAME_MODE mode = game != nullptr ? game->m_CurrentMode : GAME_MODE::Normal;
    const char* where = mode == GAME_MODE::Daily     ? "daily"
                        : mode == GAME_MODE::Holiday ? "holiday"
                                                     : "normal";
    return fmt::format("{}, {}", kind, where);
}

// Waits for a new popup to settle, then taps one button per interval until the popup goes. A popup
// seen at 10.0 s is first tapped at about 10.7 s and again at about 11.3 s. One that outstays the
// limit ends the run with exit code 1.
void AutoplayBot::HandlePopup(UIPopup& top, float now) {
    if (&top != m_top) {
        m_top = &top;
        m_topSince = now;
        // A negative time means no tap yet, so the first one waits for the settle time alone.
        m_lastTap = -1.0f;
        NoteMoment(top);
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
    // The collection choice is asked for at each tap and comes before the ranked buttons. When it
    // has none, ranked buttons serve for the first 8 seconds, and after that the back key is
    // pressed at each interval instead.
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
        // Once listed, the button loses its -1 rank and competes by tag and name like the others,
        // so a video that never comes cannot hold the bot here.
        m_rewardsTried.push_back(&button->gameObject());
    }
    Tap(button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().center());
}

// Presses now and leaves the release to the next Feed. m_holding stays false, so Release does not
// lift this press as if it were a stroke.
void AutoplayBot::Tap(engine::Vec2 point) {
    m_finger = point;
    engine::Input::PressPointer(m_finger);
    m_tapPending = true;
}

// Holds the finger down and steers it so that the water lands on dirt. m_aim and m_target are
// points where the water hits, while m_finger lies one lift below m_aim. On a screen 1200 high the
// lift is 200, so an aim at y 600 puts the finger at 400.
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
    // Starting above the lift keeps the finger on screen: at height 1200 the lowest aim is 224,
    // which leaves the finger at 24.
    search.min = {width * 0.04f, lift + height * 0.02f};
    search.max = {width * 0.96f, height * 0.84f};

    if (splash == nullptr) {
        // A level without a cleaning surface: a plain sweep across the middle.
        if (!m_holding && now - m_releasedAt > 0.5f) {
            ++m_strokes;
            PressAt({width * 0.2f, height * 0.4f});
            m_strokeStart = now;
        } else if (m_holding) {
            // The finger crosses from 20% to 80% of the width in 1.5 seconds; after 0.75 s t is
            // 0.5 and it is in the middle.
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
        // Between strokes the dirt search runs on every fourth frame at most. If it finds nothing,
        // no press is made and a later frame tries again.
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
        // Searching around the present aim first lets the stroke carry on from where it is. The
        // whole range is tried only when that gives nothing, and if both fail the stroke ends.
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
    // At height 1200 and 60 frames per second this is 1.6 * 1200 / 60 = 32 pixels. The floor of
    // 1/120 s keeps the aim moving when the frame time is zero or tiny.
    const float reach = kSweepSpeed * height * std::max(engine::Time::UnscaledDeltaTime(), 1.0f / 120.0f);
    const float distance = glm::length(to);
    // Within reach the aim snaps to the target. That also covers a distance of zero, which would
    // otherwise be divided by.
    m_aim = distance <= reach ? m_target : m_aim + to * (reach / distance);
    m_finger = m_aim - engine::Vec2{0.0f, lift};
    engine::Input::MovePointer(m_finger);
}

// Sweeps one row per stroke. The row's ends are worked out when the finger goes down and stay
// fixed until it lifts, then the list is read afresh for the next row.
void AutoplayBot::SweepBonus(const BonusLevel& bonus, float now) {
    const engine::Camera* camera = engine::Camera::main();
    if (m_reported || camera == nullptr) {
        Release();
        return;
    }
    const float lift = static_cast<float>(engine::Screen::height() / 6);
    if (m_holding) {
        // Along the row at a finger's speed, then up.
        const engine::Vec2 to = m_target - m_aim;
        const float reach = kSweepSpeed * static_cast<float>(engine::Screen::height()) *
                            std::max(engine::Time::UnscaledDeltaTime(), 1.0f / 120.0f);
        const float distance = glm::length(to);
        m_aim = distance <= reach ? m_target : m_aim + to * (reach / distance);
        m_finger = m_aim - engine::Vec2{0.0f, lift};
        engine::Input::MovePointer(m_finger);
        // A row with a single diamond has equal ends, so its stroke is a press released on the
        // next sweep step.
        if (distance <= reach) {
            Release();
            m_releasedAt = now;
        }
        return;
    }
    if (now - m_releasedAt < kRestSeconds) {
        return;
    }
    // The top row still holding diamonds (they are placed row by row from the
    // top), swept from its first diamond left to its last.
    const auto first = std::find_if(bonus.m_DiamondList.begin(), bonus.m_DiamondList.end(),
                                    [](const engine::GameObject* d) { return d != nullptr; });
    if (first == bonus.m_DiamondList.end()) {
        // With no diamond left the bot just waits for TrackLevel to see the level finish or time
        // out.
        return;
    }
    const engine::Vec3 start = (*first)->transform().position();
    const engine::Vec3 row = camera->WorldToScreenPoint(start);
    // Projects the sweep radius from world units to pixels at the first diamond, so the tolerance
    // for one row follows the camera's scale.
    const float rowHeight = std::fabs(
        camera->WorldToScreenPoint(start + engine::Vec3(0.0f, BonusLevel::kSweepRadius, 0.0f)).y - row.y);
    float left = row.x;
    float right = row.x;
    for (const engine::GameObject* diamond : bonus.m_DiamondList) {
        if (diamond == nullptr) {
            continue;
        }
        const engine::Vec3 at = camera->WorldToScreenPoint(diamond->transform().position());
        if (std::fabs(at.y - row.y) <= rowHeight) {
            left = std::min(left, at.x);
            right = std::max(right, at.x);
        }
    }
    ++m_strokes;
    m_aim = {left, row.y};
    m_target = {right, row.y};
    m_strokeStart = now;
    PressAt(m_aim - engine::Vec2{0.0f, lift});
}

void AutoplayBot::PressAt(engine::Vec2 finger) {
    m_finger = finger;
    engine::Input::PressPointer(finger);
    m_holding = true;
}

// Does nothing when no stroke is held, so callers may use it without checking.
void AutoplayBot::Release() {
    if (m_holding) {
        engine::Input::ReleasePointer(m_finger);
        m_holding = false;
    }
}

void AutoplayBot::StartRecord() {
    if (m_report == nullptr) {
        return;
    }
    FinishRecord();
    // On the first record the mark is set to the newest ledger entry, so amounts booked before
    // this run's first level are left out.
    if (!m_ledgerMark) {
        const auto earlier = engine::Prefs::Store().LedgerAfter(0);
        m_ledgerMark = earlier.empty() ? 0 : earlier.back().id;
        m_videosMark = VideosWatched();
    }
    const GameManager* game = GameManager::Instance();
    m_record.emplace();
    m_record->level = m_levelNumber;
    m_record->mode = game != nullptr ? ModeOf(*game) : "normal";
}

void AutoplayBot::FinishRecord() {
    if (m_report == nullptr || !m_record) {
        return;
    }
    LevelRecord& record = *m_record;
    for (const engine::LedgerEntry& entry : engine::Prefs::Store().LedgerAfter(m_ledgerMark.value_or(0))) {
        // Moving the mark along with each entry read means the next record starts after it, and no
        // entry is counted twice.
        m_ledgerMark = entry.id;
        if (entry.key == KeyString::KEY_MONEY && entry.amount > 0) {
            record.moneyEarned += entry.amount;
        } else if (entry.key == KeyString::KEY_MONEY) {
            // The amount is zero or negative here, so subtracting it adds to the total: -50 raises
            // moneySpent by 50.
            record.moneySpent -= entry.amount;
        } else if (entry.key == KeyString::KEY_KEY && entry.amount > 0) {
            record.keysEarned += entry.amount;
        }
    }
    if (const GameManager* game = GameManager::Instance(); game != nullptr && game->m_PlayerInfo != nullptr) {
        const PlayerInfo& player = *game->m_PlayerInfo;
        record.money = player.m_Money;
        record.keys = player.m_Key;
        record.tools =
            static_cast<int>(std::count(player.m_ToolUnlocked.begin(), player.m_ToolUnlocked.end(), 1));
    }
    const int videos = VideosWatched();
    // The counter runs on across levels, so the record takes the difference: 5 now against a mark
    // of 3 gives 2 videos.
    record.videos = videos - m_videosMark;
    m_videosMark = videos;
    m_report->Add(std::move(record));
    // Emptying the optional makes a second call do nothing until StartRecord opens a new record.
    m_record.reset();
}

// Adds a moment to the open record once per level, in the order first seen, however often its
// popup returns.
void AutoplayBot::NoteMoment(const UIPopup& popup) {
    const auto moment = MomentOf(popup.m_PopUpName);
    if (!m_record || !moment) {
        return;
    }
    auto& moments = m_record->moments;
    if (std::find(moments.begin(), moments.end(), *moment) == moments.end()) {
        moments.emplace_back(*moment);
    }
}

// Closes the open record before quitting, so the last level reaches the report too. Taking the
// larger exit code means a later stop with 0 cannot hide a failure.
void AutoplayBot::Stop(int exitCode) {
    FinishRecord();
    Release();
    m_exitCode = std::max(m_exitCode, exitCode);
    m_done = true;
    engine::Application::Quit();
}

} // namespace spritz
