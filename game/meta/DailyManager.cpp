/*
 * Keeps the daily collections' progress in Prefs and mirrors it in members that other code reads.
 * Some seconds after Start, OnFirstCheck settles what an earlier run left open, then CheckDaily
 * derives availability, the wait and the entry button from the stored values. Update does nothing
 * before that first check; afterwards it refreshes the countdown during a wait and calls
 * CheckDaily again when the wait is over. OnDailyCompleted writes the store first and lets
 * CheckDaily read it back, so both ways lead to the same state.
 */
#include "game/meta/DailyManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/OwedMoney.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/CollectionProgress.hpp"
#include "game/services/FirebaseManager.hpp"
#include "game/services/ServiceAccess.hpp"

#include <array>

namespace spritz {

namespace {

constexpr float kFirstCheckDelay = 3.0f;
// Default for a next time that was never stored. CheckDaily looks for it anywhere in the text and,
// if found, does not wait.
constexpr std::string_view kNoWait = "none";
// Indexed by collection id, so the order must match the collections' order.
constexpr std::array<const char*, 6> kNameKeys = {"ID_CRYSTAL_PETS",    "ID_CRYSTAL_CHESS",
                                                  "ID_CRYSTAL_GARDEN",  "ID_CRYSTAL_CONQUEROR",
                                                  "ID_CRYSTAL_KITCHEN", "ID_CRYSTAL_TOYS"};

} // namespace

void DailyManager::Start() {
    StartCoroutine(CoCheckDaily(), "CoCheckDaily");
}

engine::Co DailyManager::CoCheckDaily() {
    co_await engine::Wait::Seconds(kFirstCheckDelay);
    OnFirstCheck();
}

// Without a remote config instance the built-in default answers, so the level gate works either
// way.
long long DailyManager::MinimumLevel() const {
    const std::string key = FirebaseManager::key_daily_collection_min_level;
    FirebaseManager* remote = FirebaseManager::Instance();
    return remote != nullptr ? remote->GetConfigValue(key).LongValue()
                             : FirebaseManager::DefaultConfigValue(key).LongValue();
}

void DailyManager::OnFirstCheck() {
    m_FirstCalled = true;
    m_CurrentDaily = engine::Prefs::GetInt(KeyString::KEY_CURRENT_DAILY, 0);
    const int count = LevelCount(m_CurrentDaily);
    // A win stores the level after the one played: with 5 levels, a stored 6 means the last was
    // won, while 5 is still to be played. The test for a count above 0 matters because the default
    // level 1 would otherwise look won in a collection without levels.
    const bool leftBehind = m_CurrentDaily < GlobalConfig::MAX_DAILY && count > 0 && StoredLevel() > count;
    if (leftBehind) {
        engine::Log::Info("DailyManager: collection {} was won but never completed; completing it now",
                          m_CurrentDaily);
        OnDailyCompleted();
    }
    // Read after OnDailyCompleted, so a reward that was owed just above is included. That call
    // also sets m_OwedThisRun, which is why leftBehind has to let the payment through by itself. A
    // reward from a normal win in this run is left to its card. Without a player record the debt
    // stays stored for a later start.
    if (const int owed = PendingReward(); owed > 0 && (leftBehind || !m_OwedThisRun)) {
        if (PlayerInfo* player = CurrentPlayer()) {
            engine::Log::Info("DailyManager: paying the {} money of a daily reward left unclaimed", owed);
            // Paid and cleared in one change: a run that ends here pays it neither twice nor never.
            player->ConsumeMoney(-owed, "daily", {{KeyString::KEY_DAILY_REWARD_PENDING, 0}});
        }
    }
    CheckDaily();
}

void DailyManager::CheckDaily() {
    m_CurrentDaily = engine::Prefs::GetInt(KeyString::KEY_CURRENT_DAILY, 0);
    m_CurrentDailyLevel = StoredLevel();
    const PlayerInfo* player = CurrentPlayer();
    const int level = player != nullptr ? player->m_PlayerLevel : 0;
    bool showButton = false;
    // Strictly above the minimum: with 8, a player at level 8 is still kept out and level 9 is the
    // first let in. Without a player record the level counts as 0.
    if (MinimumLevel() < level && m_CurrentDaily < GlobalConfig::MAX_DAILY) {
        m_Available = true;
        showButton = true;
        const std::string next = engine::Prefs::GetString(KeyString::KEY_NEXT_TIME_DAILY, kNoWait);
        m_Waiting = false;
        if (next.find(kNoWait) == std::string::npos) {
            if (const auto until = ParseLocalDateTime(next)) {
                m_Until = *until;
                // The stored moment itself still waits; only a later time opens the collection.
                // Update uses the same comparison, so the two agree on when the wait ends.
                m_Waiting = !(m_Now() > m_Until);
            } else {
                // Unreadable: better to open the collection than to lock it for good.
                engine::Log::Warning("DailyManager: stored next time \"{}\" is not a date; not waiting",
                                     next);
            }
        }
    } else {
        m_Available = false;
        m_Waiting = false;
        // Once every collection is played the button stays, though nothing is available; a player
        // below the level gate with collections left does not see it.
        showButton = m_CurrentDaily >= GlobalConfig::MAX_DAILY;
    }
    if (m_ButtonDaily != nullptr) {
        m_ButtonDaily->SetActive(showButton);
    }
}

void DailyManager::OnDailyCompleted() {
    // The reward is owed first: a run stopped before the rest is written
    // completes the collection again at the next start, and pays it once.
    engine::Prefs::SetInt(KeyString::KEY_DAILY_REWARD_PENDING, GlobalConfig::REWARD_DAILY);
    m_OwedThisRun = true;
    engine::Prefs::SetInt(KeyString::KEY_CURRENT_DAILY_LEVEL, 1);
    m_CurrentDaily += 1;
    engine::Prefs::SetInt(KeyString::KEY_CURRENT_DAILY, m_CurrentDaily);
    // The wait ends with the local day, not after 24 hours: a collection finished at 15:00 holds
    // the next one back for about 9 hours.
    engine::Prefs::SetString(KeyString::KEY_NEXT_TIME_DAILY, FormatLocalDateTime(EndOfLocalDay(m_Now())));
    m_Available = false;
    // Reloads the members from what was just stored, which puts m_CurrentDailyLevel back to 1 and
    // starts the wait if another collection is left.
    CheckDaily();
}

void DailyManager::ClaimReward(int money) {
    OwedMoney::ClaimFrom(KeyString::KEY_DAILY_REWARD_PENDING, money);
}

int DailyManager::PendingReward() const {
    return engine::Prefs::GetInt(KeyString::KEY_DAILY_REWARD_PENDING, 0);
}

void DailyManager::Update() {
    if (!m_FirstCalled || !m_Waiting) {
        return;
    }
    // Measured to the stored time and tested every frame, so that a device
    // waking from sleep, or a clock moved, finds the collection open at once.
    const auto now = m_Now();
    if (now > m_Until) {
        CheckDaily();
    }
    // m_Waiting is tested again because CheckDaily may just have cleared it; the text then shows
    // zero instead of a negative rest. The cast drops fractions, so 59.9 seconds count as 59.
    m_CountdownText =
        CountdownText(m_Waiting ? std::chrono::duration_cast<std::chrono::seconds>(m_Until - now)
                                : std::chrono::seconds{0});
}

int DailyManager::StoredLevel() const {
    return engine::Prefs::GetInt(KeyString::KEY_CURRENT_DAILY_LEVEL, 1);
}

// Uses the stored level rather than m_CurrentDailyLevel, which can lag behind after a win. With 5
// levels, a stored 5 is playable and a stored 6 is not.
bool DailyManager::IsPlayable() const {
    return m_Available && !m_Waiting && m_CurrentDaily < GlobalConfig::MAX_DAILY &&
           StoredLevel() <= LevelCount(m_CurrentDaily);
}

int DailyManager::LevelCount(int id) const {
    return CollectionLevelCount(m_DailyLevelConfig, id);
}

bool DailyManager::IsCompleted() const {
    return IsCompleted(m_CurrentDaily);
}

// Reaching the last level is enough here: 5 of 5 counts as completed, although IsPlayable still
// offers a stored level 5.
bool DailyManager::IsCompleted(int id) const {
    return m_CurrentDailyLevel >= LevelCount(id);
}

float DailyManager::GetProgress() const {
    return CollectionProgress(m_CurrentDailyLevel, LevelCount(m_CurrentDaily));
}

float DailyManager::GetPercentPerItem() const {
    return CollectionShareOfOneLevel(LevelCount(m_CurrentDaily));
}

std::string DailyManager::GetCollectionName() const {
    return GetCollectionNameById(m_CurrentDaily);
}

std::string DailyManager::GetCollectionNameById(int id) const {
    // The sign is tested before the cast, since a negative id would become a huge index. Ids 0 to
    // 5 take a translated name, later ones the name in their config, and anything else an empty
    // string.
    if (id >= 0 && static_cast<std::size_t>(id) < kNameKeys.size()) {
        return TextOf(kNameKeys[static_cast<std::size_t>(id)]);
    }
    if (id >= 0 && static_cast<std::size_t>(id) < m_DailyLevelConfig.size()) {
        return m_DailyLevelConfig[static_cast<std::size_t>(id)].m_Name;
    }
    return {};
}

} // namespace spritz
