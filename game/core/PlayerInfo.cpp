#include "game/core/PlayerInfo.hpp"

#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/OwedMoney.hpp"
#include "game/core/Saturating.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>
#include <string_view>

namespace spritz {
namespace {

constexpr int kMaxKeys = 3;

int SaturatingSubtract(int value, int amount) {
    return SaturatingAdd(value, -static_cast<long long>(amount));
}

bool InRange(int id, int count) {
    return id >= 0 && id < count;
}

// Callers pass ids in range; a wrong one must not touch memory or the store.
bool CheckId(std::string_view operation, std::string_view kind, int id, int count) {
    if (InRange(id, count)) {
        return true;
    }
    engine::Log::Warning("player: {}({}) ignored: {} ids are 0 to {}", operation, id, kind, count - 1);
    return false;
}

int StoredFlag(std::string_view baseKey, int id) {
    return engine::Prefs::GetInt(KeyString::WithId(baseKey, id), 0);
}

// A stored value the game could not have written (an edited or damaged
// record) is replaced in memory by a sane one; the stored value is left as is.
int Sanitised(std::string_view key, int value, int lowest, int highest, int fallback) {
    if (value >= lowest && value <= highest) {
        return value;
    }
    engine::Log::Warning("player: stored {} = {} is out of range; using {}", key, value, fallback);
    return fallback;
}

// A balance changes in one transaction with its ledger entry, and the line
// that says so follows the commit: whoever reads the line (a tester killing
// the game at paying moments) knows the change is already stored.
void RecordChange(std::string_view key, int before, int after, std::string_view reason,
                  std::span<const std::pair<std::string_view, int>> alongside = {}) {
    const long long amount = static_cast<long long>(after) - before;
    if (const auto id = engine::Prefs::Store().SetIntRecorded(key, after, reason, amount, alongside)) {
        engine::Log::Info("ledger: #{} {} {:+} = {} ({})", *id, key, amount, after, reason);
    }
}

std::vector<int> LockedTools(int first, int end) {
    std::vector<int> locked;
    for (int id = first; id < end; ++id) {
        if (StoredFlag(KeyString::KEY_TOOL_UNLOCKED, id) == 0) {
            locked.push_back(id);
        }
    }
    return locked;
}

} // namespace

void PlayerInfo::Load() {
    if (m_Loaded) {
        engine::Log::Warning("player: the record is already loaded; Load ignored");
        return;
    }
    m_Loaded = true;
    using engine::Prefs;
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    constexpr int kMinInt = std::numeric_limits<int>::min();

    m_PlayerLevel =
        Sanitised(KeyString::KEY_PLAYER_LEVEL, Prefs::GetInt(KeyString::KEY_PLAYER_LEVEL, 1), 1, kMaxInt, 1);
    // One past the last group is where progress rests once every group is unlocked.
    m_CurrentCollection =
        Sanitised(KeyString::KEY_CURRENT_COLLECTION, Prefs::GetInt(KeyString::KEY_CURRENT_COLLECTION, 0), 0,
                  GlobalConfig::MAX_GROUP, 0);
    m_Money = Prefs::GetInt(KeyString::KEY_MONEY, 0);
    m_Key = Sanitised(KeyString::KEY_KEY, Prefs::GetInt(KeyString::KEY_KEY, 0), kMinInt, kMaxKeys, kMaxKeys);
    m_CurrentTool = Sanitised(KeyString::KEY_CURRENT_TOOL, Prefs::GetInt(KeyString::KEY_CURRENT_TOOL, 0), 0,
                              GlobalConfig::MAX_TOOL - 1, 0);
    m_UnlockPrice = Prefs::GetInt(KeyString::KEY_UNLOCK_PRICE, GlobalConfig::UNLOCK_PRICE);

    // The starting tool is unlocked on every load.
    Prefs::SetInt(KeyString::WithId(KeyString::KEY_TOOL_UNLOCKED, 0), 1);
    for (int id = 0; id < GlobalConfig::MAX_TOOL; ++id) {
        m_ToolUnlocked.push_back(StoredFlag(KeyString::KEY_TOOL_UNLOCKED, id));
    }
    for (int id = 0; id < GlobalConfig::MAX_GROUP; ++id) {
        m_GroupUnlocked.push_back(StoredFlag(KeyString::KEY_GROUP_UNLOCKED, id));
    }

    m_SprayLevel =
        Sanitised(KeyString::KEY_SPRAY_LEVEL, Prefs::GetInt(KeyString::KEY_SPRAY_LEVEL, 0), 0, kMaxInt, 0);
    m_ShowRateCount = Sanitised(KeyString::KEY_SHOW_RATE_COUNT,
                                Prefs::GetInt(KeyString::KEY_SHOW_RATE_COUNT, 0), 0, kMaxInt, 0);
    OwedMoney::PayAll(*this);
}

void PlayerInfo::Save() {
    engine::Prefs::SetInt(KeyString::KEY_PLAYER_LEVEL, m_PlayerLevel);
    engine::Prefs::SetInt(KeyString::KEY_MONEY, m_Money);
    engine::Prefs::SetInt(KeyString::KEY_KEY, m_Key);
    engine::Prefs::SetInt(KeyString::KEY_CURRENT_TOOL, m_CurrentTool);
}

int PlayerInfo::IsToolUnlocked(int id) const {
    if (!CheckId("IsToolUnlocked", "tool", id, static_cast<int>(m_ToolUnlocked.size()))) {
        return 0;
    }
    return m_ToolUnlocked[static_cast<std::size_t>(id)];
}

void PlayerInfo::UnlockTool(int id, std::string_view reason) {
    if (!CheckId("UnlockTool", "tool", id, static_cast<int>(m_ToolUnlocked.size()))) {
        return;
    }
    const int before = m_ToolUnlocked[static_cast<std::size_t>(id)];
    m_ToolUnlocked[static_cast<std::size_t>(id)] = 1;
    RecordChange(KeyString::WithId(KeyString::KEY_TOOL_UNLOCKED, id), before, 1, reason);
}

int PlayerInfo::IsGroupUnlocked(int id) const {
    if (!CheckId("IsGroupUnlocked", "group", id, static_cast<int>(m_GroupUnlocked.size()))) {
        return 0;
    }
    return m_GroupUnlocked[static_cast<std::size_t>(id)];
}

void PlayerInfo::UnlockGroup(int id) {
    if (!CheckId("UnlockGroup", "group", id, static_cast<int>(m_GroupUnlocked.size()))) {
        return;
    }
    const int before = m_GroupUnlocked[static_cast<std::size_t>(id)];
    m_GroupUnlocked[static_cast<std::size_t>(id)] = 1;
    RecordChange(KeyString::WithId(KeyString::KEY_GROUP_UNLOCKED, id), before, 1, "collection");
    // A lower group celebrated late (after a run that ended before its
    // preview) must not send progress back to it.
    m_CurrentCollection = std::max(m_CurrentCollection, id + 1);
    engine::Prefs::SetInt(KeyString::KEY_CURRENT_COLLECTION, m_CurrentCollection);
}

void PlayerInfo::ConsumeMoney(int num, std::string_view reason,
                              std::initializer_list<std::pair<std::string_view, int>> alongside) {
    const int before = m_Money;
    m_Money = SaturatingSubtract(m_Money, num);
    RecordChange(KeyString::KEY_MONEY, before, m_Money, reason, {alongside.begin(), alongside.size()});
}

void PlayerInfo::ConsumeKey(int num, std::string_view reason) {
    const int before = m_Key;
    m_Key = std::min(SaturatingSubtract(m_Key, num), kMaxKeys);
    RecordChange(KeyString::KEY_KEY, before, m_Key, reason);
}

std::vector<int> PlayerInfo::GetLockedTools() const {
    return LockedTools(0, GlobalConfig::MAX_NORMAL_TOOL);
}

std::vector<int> PlayerInfo::GetLockedBoxTools() const {
    return LockedTools(GlobalConfig::MAX_NORMAL_TOOL, GlobalConfig::MAX_TOOL);
}

void PlayerInfo::EquipTool(int id) {
    // The equipped id picks the nozzle's look and stats elsewhere: never store one that indexes nothing.
    if (!CheckId("EquipTool", "tool", id, GlobalConfig::MAX_TOOL)) {
        return;
    }
    m_CurrentTool = id;
    engine::Prefs::SetInt(KeyString::KEY_CURRENT_TOOL, m_CurrentTool);
}

bool PlayerInfo::IsBoxTool(int id) {
    return id >= GlobalConfig::MAX_NORMAL_TOOL && id < GlobalConfig::MAX_TOOL;
}

bool PlayerInfo::CanUnlockRandomTool() const {
    return m_Money >= m_UnlockPrice && !GetLockedTools().empty();
}

void PlayerInfo::RaiseUnlockPrice() {
    m_UnlockPrice = SaturatingSubtract(m_UnlockPrice, -kUnlockPriceStep);
    engine::Prefs::SetInt(KeyString::KEY_UNLOCK_PRICE, m_UnlockPrice);
}

void PlayerInfo::UpgradeSpray() {
    const int before = m_SprayLevel;
    m_SprayLevel = SaturatingSubtract(m_SprayLevel, -1);
    RecordChange(KeyString::KEY_SPRAY_LEVEL, before, m_SprayLevel, "upgrade");
}

} // namespace spritz
