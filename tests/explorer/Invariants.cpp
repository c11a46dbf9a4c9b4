/*
 * Checks a running game's stored levels, money ledger, timed collections and open screens, and
 * returns the first broken rule as text. Begin (in a first run) or Load (after a kill) sets the
 * baseline. Frame then gathers wins and level loads while the game plays, and AfterStep compares
 * the store with the baseline, makes the present values the new one and clears the counted wins.
 * Timers run on the seconds passed in, and Save carries them to the next process. The analytics
 * recorder is shared by the whole file, so only one Invariants may exist at a time.
 */
#include "tests/explorer/Invariants.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/OwedMoney.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/services/AdmobController.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIPopup.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <mutex>
#include <sstream>
#include <vector>

namespace spritz::explorer {
namespace {

using engine::Prefs;

// How long a state that must end (no way on, a collection won but not
// completed, a completion not shown) may last, in simulated seconds.
constexpr double kGraceSeconds = 40.0;
// A collection whose levels are all won completes at once when its last win's
// result comes, or at the first check after a start.
constexpr double kCompletionSeconds = 10.0;
// The holiday button is there from level 3, once a check has seen that level
// (3 s after a start, or at a result): reaching level 3 in play, it comes at
// the result of level 3.
constexpr int kHolidayButtonShownFrom = 3;
// The timed collections are checked this long after a start.
constexpr float kFirstChecksDone = 4.0f;

// The level loads the game reports, in order ("play_level_N", "play_daily_I_N").
class LoadRecorder final : public engine::AnalyticsSink {
  public:
    // Keeps the names that begin with "play_" and drops other events. The lock lets an event
    // arrive on a different thread from the one that calls Take.
    void Send(const engine::AnalyticsEvent& event) override {
        if (event.name.rfind("play_", 0) == 0) {
            std::lock_guard lock(mutex);
            loads.push_back(event.name);
        }
    }
    // Hands over the list and leaves it empty, so that a load is judged once.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(loads, {});
    }

  private:
    std::mutex mutex;
    std::vector<std::string> loads;
};

// Held here as well as by Analytics, so that the checks can empty the recorder they installed.
std::shared_ptr<LoadRecorder>& Recorder() {
    static std::shared_ptr<LoadRecorder> recorder;
    return recorder;
}

// The place among the parent's children; a higher one is drawn later, on top. A transform without
// a parent gives 0. The result can only be compared between children of the same parent.
int SiblingIndex(const engine::Transform& transform) {
    const engine::Transform* parent = transform.parent();
    if (parent == nullptr) {
        return 0;
    }
    const auto& children = parent->children();
    return static_cast<int>(std::find(children.begin(), children.end(), &transform) - children.begin());
}

// Climbs the parents from the object itself, so an object counts as within itself.
bool IsWithin(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* up = &object.transform(); up != nullptr; up = up->parent()) {
        if (&up->gameObject() == &root) {
            return true;
        }
    }
    return false;
}

// A button the player could press now. The RectTransform is part of the test because CheckScreens
// uses it without asking again.
bool IsLive(const engine::Button& button) {
    return button.isActiveAndEnabled() && button.IsInteractable() &&
           button.gameObject().GetComponent<engine::RectTransform>() != nullptr;
}

} // namespace

Invariants::Invariants(ContentCounts counts) : m_counts(std::move(counts)) {
    Recorder() = std::make_shared<LoadRecorder>();
    engine::Analytics::SetRecorder(Recorder());
}

Invariants::~Invariants() {
    engine::Analytics::SetRecorder(nullptr);
    Recorder().reset();
}

// A key not yet in the store reads as a new player's value: levels from 1, collections from 0,
// nothing held, owed or pending. The same defaults must be used wherever these keys are compared.
Invariants::Stored Invariants::ReadStore() {
    Stored s;
    s.level = Prefs::GetInt(KeyString::KEY_PLAYER_LEVEL, 1);
    s.daily = Prefs::GetInt(KeyString::KEY_CURRENT_DAILY, 0);
    s.dailyLevel = Prefs::GetInt(KeyString::KEY_CURRENT_DAILY_LEVEL, 1);
    s.holiday = Prefs::GetInt(KeyString::KEY_CURRENT_HOLIDAY, 0);
    s.holidayLevel = Prefs::GetInt(KeyString::KEY_CURRENT_HOLIDAY_LEVEL, 1);
    s.money = Prefs::GetInt(KeyString::KEY_MONEY, 0);
    s.keys = Prefs::GetInt(KeyString::KEY_KEY, 0);
    s.owed = Prefs::GetInt(OwedMoney::kKey, 0);
    s.pending = Prefs::GetInt(KeyString::KEY_DAILY_REWARD_PENDING, 0);
    return s;
}

void Invariants::Begin() {
    // The stored amounts are taken as correct and the ledger is followed only from its newest
    // entry on. Entries made while the start record was built are therefore not added a second
    // time.
    m_last = ReadStore();
    const auto entries = Prefs::Store().LedgerAfter(0);
    m_ledgerId = entries.empty() ? 0 : entries.back().id;
    m_balances = {{std::string(KeyString::KEY_MONEY), m_last.money},
                  {std::string(KeyString::KEY_KEY), m_last.keys}};
    // Drops the loads reported before the baseline was taken.
    Recorder()->Take();
}

void Invariants::Frame() {
    GameManager* game = GameManager::Instance();
    if (game != nullptr) {
        // A new run counts from 0 again.
        if (game->m_LevelCount < m_levelCount) {
            m_levelCount = game->m_LevelCount;
        }
        // Gives each new win to the mode being played: a count that goes from 2 to 4 in Daily adds
        // two daily wins. This is done every frame because the mode may be another one by the end
        // of the step.
        for (; m_levelCount < game->m_LevelCount; ++m_levelCount) {
            switch (game->m_CurrentMode) {
            case GAME_MODE::Normal:
                ++m_normalWins;
                break;
            case GAME_MODE::Daily:
                ++m_dailyWins;
                break;
            case GAME_MODE::Holiday:
                ++m_holidayWins;
                break;
            }
        }
    }
    // Loads are compared with the store in the frame that sees them, as the stored level can move
    // on before the step is over. Only the first mismatch is kept.
    for (const std::string& load : Recorder()->Take()) {
        int first = 0;
        int second = 0;
        // sscanf returns how many numbers it read. "play_daily_2_5" stops at the "d" and gives 0
        // here, then 2 in the next test. A name that fits neither pattern is ignored.
        if (std::sscanf(load.c_str(), "play_level_%d", &first) == 1) {
            const int stored = Prefs::GetInt(KeyString::KEY_PLAYER_LEVEL, 1);
            if (first != stored && !m_frameFailure) {
                m_frameFailure = fmt::format("{} loaded while the stored level is {}", load, stored);
            }
        } else if (std::sscanf(load.c_str(), "play_daily_%d_%d", &first, &second) == 2) {
            const int daily = Prefs::GetInt(KeyString::KEY_CURRENT_DAILY, 0);
            const int level = Prefs::GetInt(KeyString::KEY_CURRENT_DAILY_LEVEL, 1);
            if ((first != daily || second != level) && !m_frameFailure) {
                m_frameFailure = fmt::format("{} loaded while the stored daily level is {} of collection {}",
                                             load, level, daily);
            }
        }
    }
    // Looked for every frame, because the preview may open and close again within one step. It has
    // to show the very collection that completed, not just any.
    if (m_holidayPreviewOwed) {
        const PlayScene* play = PlayScene::Instance();
        const PopupInventoryPreview* preview = play != nullptr ? play->m_PopupInventoryPreview : nullptr;
        if (preview != nullptr && play->IsOpen(PopupName::PopupInventoryPreview) &&
            preview->m_CloseType == 4 && preview->m_Id == *m_holidayPreviewOwed) {
            m_holidayPreviewOwed.reset();
        }
    }
}

// Takes what Frame found first, then runs the checks until one fails. The order matters at the
// end: the checks compare with m_last and the wins of this step, so both may be renewed only after
// them.
std::optional<std::string> Invariants::AfterStep(double seconds) {
    std::optional<std::string> failure = std::exchange(m_frameFailure, std::nullopt);
    const Stored now = ReadStore();
    if (!failure) {
        failure = CheckLevels(now);
    }
    if (!failure) {
        failure = CheckLedger(now);
    }
    if (!failure) {
        failure = CheckCollections(now, seconds);
    }
    if (!failure) {
        failure = CheckScreens(seconds);
    }
    m_last = now;
    // The step's wins move into the totals for the final report. They must start again from 0, or
    // a win could excuse a level move in a later step.
    m_allWins[0] += m_normalWins;
    m_allWins[1] += m_dailyWins;
    m_allWins[2] += m_holidayWins;
    m_normalWins = m_dailyWins = m_holidayWins = 0;
    m_lastSeconds = seconds;
    return failure;
}

// One line of numbers separated by spaces, which Load reads by position: a new value has to go
// into the same place in both. Begin or Load must have run first, since at() throws when a balance
// is missing.
std::string Invariants::Save() const {
    std::ostringstream out;
    // Enough digits for the timers to come back exactly.
    out.precision(17);
    for (const int value : {m_last.level, m_last.daily, m_last.dailyLevel, m_last.holiday,
                            m_last.holidayLevel, m_last.money, m_last.keys, m_last.owed, m_last.pending}) {
        out << value << ' ';
    }
    // The wins of the step under way are saved too. The kill comes before AfterStep, and without
    // them the next run would see a level move that no win explains. A preview that is not owed is
    // written as -1.
    out << m_ledgerId << ' ' << m_balances.at(std::string(KeyString::KEY_MONEY)) << ' '
        << m_balances.at(std::string(KeyString::KEY_KEY)) << ' ' << m_normalWins << ' ' << m_dailyWins << ' '
        << m_holidayWins << ' ' << m_allWins[0] << ' ' << m_allWins[1] << ' ' << m_allWins[2] << ' '
        << m_stuckSince << ' ' << m_dailyWonSince << ' ' << m_holidayWonSince << ' '
        << m_holidayPreviewOwed.value_or(-1) << ' ' << m_holidayPreviewOwedSince << ' ' << m_lastSeconds;
    return out.str();
}

void Invariants::Load(const std::string& saved) {
    std::istringstream in(saved);
    std::int64_t money = 0;
    std::int64_t keys = 0;
    int owed = -1;
    in >> m_last.level >> m_last.daily >> m_last.dailyLevel >> m_last.holiday >> m_last.holidayLevel >>
        m_last.money >> m_last.keys >> m_last.owed >> m_last.pending >> m_ledgerId >> money >> keys >>
        m_normalWins >> m_dailyWins >> m_holidayWins >> m_allWins[0] >> m_allWins[1] >> m_allWins[2] >>
        m_stuckSince >> m_dailyWonSince >> m_holidayWonSince >> owed >> m_holidayPreviewOwedSince >>
        m_lastSeconds;
    m_balances = {{std::string(KeyString::KEY_MONEY), money}, {std::string(KeyString::KEY_KEY), keys}};
    m_holidayPreviewOwed = owed >= 0 ? std::optional<int>(owed) : std::nullopt;
    // Not carried over, because the new process's game counts its wins from 0.
    m_levelCount = 0;
    Recorder()->Take();
}

std::string Invariants::WinsSeen() const {
    return fmt::format("{} normal, {} daily and {} holiday level(s) won", m_allWins[0], m_allWins[1],
                       m_allWins[2]);
}

// Progress may move only as far as wins explain, and only forward in the main levels.
std::optional<std::string> Invariants::CheckLevels(const Stored& now) {
    const int moved = now.level - m_last.level;
    // With one win, 7 to 8 passes and 7 to 9 fails; so does any step back. A win that leaves the
    // level where it was passes.
    if (moved < 0 || moved > m_normalWins) {
        return fmt::format("the stored level moved from {} to {} with {} normal level(s) won", m_last.level,
                           now.level, m_normalWins);
    }
    // A collection's level moves by its wins; the next collection starts at
    // level 1 once the last level of this one is won.
    const auto collection = [](std::string_view what, int id, int level, int newId, int newLevel, int wins,
                               int count) -> std::optional<std::string> {
        if (newId == id && newLevel == level) {
            return std::nullopt;
        }
        if (newId == id && newLevel > level && newLevel - level <= wins) {
            return std::nullopt;
        }
        // In a collection of 5 levels, one win at level 5 gives 6 > 5, so the next collection may
        // begin. One win at level 4 gives only 5, and the same jump is reported.
        if (newId == id + 1 && newLevel == 1 && level + wins > count) {
            return std::nullopt;
        }
        return fmt::format(
            "the stored {} level moved from {}.{} to {}.{} with {} of its level(s) won ({} levels)", what, id,
            level, newId, newLevel, wins, count);
    };
    // The level count is that of the collection before the step, since that is the one which had
    // to be finished.
    if (auto failure = collection("daily", m_last.daily, m_last.dailyLevel, now.daily, now.dailyLevel,
                                  m_dailyWins, m_counts.DailyLevels(m_last.daily))) {
        return failure;
    }
    return collection("holiday", m_last.holiday, m_last.holidayLevel, now.holiday, now.holidayLevel,
                      m_holidayWins, m_counts.HolidayLevels(m_last.holiday));
}

// Adds the new ledger entries to balances kept here and compares them three ways: with the balance
// in each entry, with the stored amounts, and with the money the player had before the step.
std::optional<std::string> Invariants::CheckLedger(const Stored& now) {
    std::int64_t spent = 0;
    for (const engine::LedgerEntry& entry : Prefs::Store().LedgerAfter(m_ledgerId)) {
        // Moved on before anything can return or skip, so the next call begins after this entry.
        m_ledgerId = entry.id;
        const auto balance = m_balances.find(entry.key);
        if (balance == m_balances.end()) {
            continue;
        }
        balance->second += entry.amount;
        if (balance->second != entry.balance) {
            return fmt::format("ledger entry #{} ({} {:+} for {}) says {}, its entries add up to {}",
                               entry.id, entry.key, entry.amount, entry.reason, entry.balance,
                               balance->second);
        }
        // Stays zero or negative: payments of 30 and 20 make -50. Money coming in is left out,
        // because the comparison below only looks for losses.
        if (entry.key == KeyString::KEY_MONEY && entry.amount < 0) {
            spent += entry.amount;
        }
    }
    // Catches a stored amount that was changed without a ledger entry, or an entry whose amount
    // never reached the store.
    if (now.money != m_balances[std::string(KeyString::KEY_MONEY)] ||
        now.keys != m_balances[std::string(KeyString::KEY_KEY)]) {
        return fmt::format("the stored money {} and keys {} differ from their ledger ({} and {})", now.money,
                           now.keys, m_balances[std::string(KeyString::KEY_MONEY)],
                           m_balances[std::string(KeyString::KEY_KEY)]);
    }
    if (now.keys < 0 || now.keys > 3) {
        return fmt::format("the player holds {} keys", now.keys);
    }
    // Money in hand, owed (coins in the air) and pending (a reward not yet
    // claimed) falls only by what was spent.
    const std::int64_t before = std::int64_t{m_last.money} + m_last.owed + m_last.pending;
    // Added in 64 bits so that three large ints cannot overflow. A reward of 50 that goes from
    // pending to owed to money leaves the sum as it was.
    const std::int64_t after = std::int64_t{now.money} + now.owed + now.pending;
    // Going from 100 to 70 with 30 spent gives -30 < -30, which is false and passes; 69 would
    // fail. A sum that grows is accepted here.
    if (after - before < spent) {
        return fmt::format(
            "money earned was lost: in hand, owed and pending went from {} to {} ({}+{}+{}) with {} "
            "spent",
            before, after, now.money, now.owed, now.pending, -spent);
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::CheckCollections(const Stored& now, double seconds) {
    // Counted from the moment the win's own flow is over (its result can
    // wait for the player's screens to close).
    const GameManager* winner = GameManager::Instance();
    const bool winPending = winner != nullptr && winner->IsWinPending();
    // A timer in which -1 means not running. It starts at the first check that finds all levels
    // won and no win pending, and stops as soon as either changes. Started at 100 s, it still
    // passes at 110 s and fails at any later check.
    const auto wonSince = [seconds, winPending](bool allWon, double& since) {
        if (!allWon || winPending) {
            since = -1.0;
        } else if (since < 0.0) {
            since = seconds;
        }
        return since >= 0.0 && seconds - since > kCompletionSeconds;
    };
    const int dailyCount = m_counts.DailyLevels(now.daily);
    // The stored level is the next one to play, so in a collection of 5 a 6 means that all are
    // won. A count of 0 gives nothing to finish, and from MAX_DAILY on the daily check is off.
    if (wonSince(now.daily < GlobalConfig::MAX_DAILY && dailyCount > 0 && now.dailyLevel > dailyCount,
                 m_dailyWonSince)) {
        return fmt::format("daily collection {}: its {} levels are won and it has not completed in {:.0f} s",
                           now.daily, dailyCount, kCompletionSeconds);
    }
    const int holidayCount = m_counts.HolidayLevels(now.holiday);
    if (wonSince(holidayCount > 0 && now.holidayLevel > holidayCount, m_holidayWonSince)) {
        return fmt::format(
            "holiday collection {}: its {} levels are won and it has not completed in {:.0f} s", now.holiday,
            holidayCount, kGraceSeconds);
    }
    // The preview belongs to the collection just left, hence m_last, which still holds the value
    // from before this step. Frame clears the debt once it sees the preview.
    if (now.holiday > m_last.holiday) {
        m_holidayPreviewOwed = m_last.holiday;
        m_holidayPreviewOwedSince = seconds;
    }
    if (m_holidayPreviewOwed && seconds - m_holidayPreviewOwedSince > kGraceSeconds) {
        return fmt::format("holiday collection {} completed and its preview was not shown in {:.0f} s",
                           *m_holidayPreviewOwed, kGraceSeconds);
    }
    const PlayScene* play = PlayScene::Instance();
    const GameManager* game = GameManager::Instance();
    const HolidayManager* holiday = HolidayManager::Instance();
    // Only when the play screen is the one entry in the list: under any other popup the button
    // need not be visible.
    const bool onPlay = play != nullptr && play->m_ListPopupOpening.size() == 1 &&
                        play->m_ListPopupOpening.front()->m_PopUpName == PopupName::PopupIngame;
    // The time used here is that of the present start, not the exploration's seconds, because the
    // collections are checked anew after each start. Another mode or a pending win puts the
    // question off.
    if (onPlay && game != nullptr && holiday != nullptr && holiday->m_ButtonHoliday != nullptr &&
        game->m_CurrentMode == GAME_MODE::Normal && !game->IsWinPending() &&
        now.level > kHolidayButtonShownFrom && engine::Time::UnscaledTimeSinceStart() > kFirstChecksDone &&
        !holiday->m_ButtonHoliday->activeInHierarchy()) {
        return fmt::format("the holiday button is out of sight on play at level {}", now.level);
    }
    return std::nullopt;
}

// Looks for screens the player cannot get out of: one drawn under an older one, one whose buttons
// are covered, or one that offers no usable button for too long.
std::optional<std::string> Invariants::CheckScreens(double seconds) {
    const PlayScene* play = PlayScene::Instance();
    const AdmobController* ads = AdmobController::Instance();
    // Without a play scene, or while an ad holds the screen, there is nothing to press here, so
    // the time stuck starts afresh afterwards.
    if (play == nullptr || (ads != nullptr && ads->HoldsScreen())) {
        m_stuckSince = -1.0;
        return std::nullopt;
    }
    std::vector<const UIPopup*> open;
    // The play screen and popups on their way out do not count. What is left keeps the list's
    // order, in which the last is taken as the newest.
    for (const UIPopup* popup : play->m_ListPopupOpening) {
        if (popup->m_PopUpName != PopupName::PopupIngame && !popup->isHiding()) {
            open.push_back(popup);
        }
    }
    if (open.empty()) {
        m_stuckSince = -1.0;
        return std::nullopt;
    }
    const UIPopup& newest = *open.back();
    for (const UIPopup* other : open) {
        if (SiblingIndex(other->transform()) > SiblingIndex(newest.transform())) {
            return fmt::format("the newest screen {} is drawn under {}, also open",
                               ToString(newest.m_PopUpName), ToString(other->m_PopUpName));
        }
    }
    const engine::EventSystem* events = engine::EventSystem::Current();
    int live = 0;
    int reached = 0;
    std::string coveredBy;
    for (const engine::Button* button : newest.gameObject().GetComponentsInChildren<engine::Button>()) {
        if (!IsLive(*button)) {
            continue;
        }
        ++live;
        const engine::UiRect area = button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        // The button is tried at its middle: x 100 and width 40 give 120.
        const engine::Vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
        const engine::Graphic* hit = events != nullptr ? events->RaycastTop(centre) : nullptr;
        // Any graphic of the newest screen counts as reached, so a label lying on the button does
        // no harm. A hit outside that screen is remembered by name for the report.
        if (hit != nullptr && IsWithin(hit->gameObject(), newest.gameObject())) {
            ++reached;
        } else if (hit != nullptr && coveredBy.empty()) {
            coveredBy = hit->gameObject().name();
        }
    }
    // Reported at once, without the grace period, but only if not one live button can be reached
    // and something was found on top. A single reachable button is enough to pass.
    if (live > 0 && reached == 0 && !coveredBy.empty()) {
        return fmt::format("the buttons of the newest screen {} are covered by '{}'",
                           ToString(newest.m_PopUpName), coveredBy);
    }
    // The remaining cases, such as no live button yet or nothing hit at all, may be a screen still
    // coming in, so they get time. Stuck since 50 s, it fails after 90 s. A change of screen does
    // not restart the timer; only a reachable button or the early returns above do.
    if (reached > 0) {
        m_stuckSince = -1.0;
    } else if (m_stuckSince < 0.0) {
        m_stuckSince = seconds;
    } else if (seconds - m_stuckSince > kGraceSeconds) {
        return fmt::format("no way on from {} in {:.0f} s", ToString(newest.m_PopUpName), kGraceSeconds);
    }
    return std::nullopt;
}

} // namespace spritz::explorer
