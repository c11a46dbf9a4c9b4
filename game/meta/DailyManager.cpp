#include "game/meta/DailyManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/CollectionProgress.hpp"
#include "game/services/FirebaseManager.hpp"
#include "game/services/ServiceAccess.hpp"

#include <array>
#include <ctime>
#include <fmt/format.h>
#include <iomanip>
#include <sstream>

namespace spritz {

namespace {

constexpr float kFirstCheckDelay = 3.0f;
constexpr std::string_view kNoWait = "none";
constexpr std::array<const char*, 6> kNameKeys = {"ID_CRYSTAL_PETS",    "ID_CRYSTAL_CHESS",
                                                  "ID_CRYSTAL_GARDEN",  "ID_CRYSTAL_CONQUEROR",
                                                  "ID_CRYSTAL_KITCHEN", "ID_CRYSTAL_TOYS"};

std::tm LocalTime(DailyManager::Clock::time_point time) {
    const std::time_t seconds = DailyManager::Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

} // namespace

std::string FormatLocalDateTime(DailyManager::Clock::time_point time) {
    const std::tm local = LocalTime(time);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<DailyManager::Clock::time_point> ParseLocalDateTime(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) {
        return std::nullopt;
    }
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return DailyManager::Clock::from_time_t(seconds);
}

DailyManager::Clock::time_point EndOfLocalDay(DailyManager::Clock::time_point time) {
    std::tm local = LocalTime(time);
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    local.tm_isdst = -1;
    return DailyManager::Clock::from_time_t(std::mktime(&local));
}

void DailyManager::Start() {
    StartCoroutine(CoCheckDaily(), "CoCheckDaily");
}

engine::Co DailyManager::CoCheckDaily() {
    co_await engine::Wait::Seconds(kFirstCheckDelay);
    m_FirstCalled = true;
    CheckDaily();
}

long long DailyManager::MinimumLevel() const {
    const std::string key = FirebaseManager::key_daily_collection_min_level;
    FirebaseManager* remote = FirebaseManager::Instance();
    return remote != nullptr ? remote->GetConfigValue(key).LongValue()
                             : FirebaseManager::DefaultConfigValue(key).LongValue();
}

void DailyManager::CheckDaily() {
    m_CurrentDaily = engine::Prefs::GetInt(KeyString::KEY_CURRENT_DAILY, 0);
    m_CurrentDailyLevel = engine::Prefs::GetInt(KeyString::KEY_CURRENT_DAILY_LEVEL, 1);
    const PlayerInfo* player = CurrentPlayer();
    const int level = player != nullptr ? player->m_PlayerLevel : 0;
    bool showButton = false;
    if (MinimumLevel() < level && m_CurrentDaily < GlobalConfig::MAX_DAILY) {
        m_Available = true;
        showButton = true;
        const std::string next = engine::Prefs::GetString(KeyString::KEY_NEXT_TIME_DAILY, kNoWait);
        if (next.find(kNoWait) != std::string::npos) {
            m_Waiting = false;
        } else if (const auto until = ParseLocalDateTime(next)) {
            m_Waiting = !(m_Now() > *until);
        } else {
            // Unreadable: better to open the collection than to lock it for good.
            engine::Log::Warning("DailyManager: stored next time \"{}\" is not a date; not waiting", next);
            m_Waiting = false;
        }
    } else {
        m_Available = false;
        m_Waiting = false;
        showButton = m_CurrentDaily >= GlobalConfig::MAX_DAILY;
    }
    if (m_ButtonDaily != nullptr) {
        m_ButtonDaily->SetActive(showButton);
    }
}

void DailyManager::OnDailyCompleted() {
    m_CurrentDaily += 1;
    engine::Prefs::SetInt(KeyString::KEY_CURRENT_DAILY, m_CurrentDaily);
    engine::Prefs::SetInt(KeyString::KEY_CURRENT_DAILY_LEVEL, 1);
    engine::Prefs::SetString(KeyString::KEY_NEXT_TIME_DAILY, FormatLocalDateTime(EndOfLocalDay(m_Now())));
    m_Available = false;
    CheckDaily();
}

void DailyManager::Update() {
    if (!m_FirstCalled || !m_Waiting) {
        return;
    }
    const auto now = m_Now();
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(EndOfLocalDay(now) - now);
    if (left.count() < 0) {
        CheckDaily();
        return;
    }
    const long long total = left.count();
    m_CountdownText = fmt::format("{:02}:{:02}:{:02}", total / 3600, (total / 60) % 60, total % 60);
}

int DailyManager::LevelCount(int id) const {
    return CollectionLevelCount(m_DailyLevelConfig, id);
}

bool DailyManager::IsCompleted() const {
    return IsCompleted(m_CurrentDaily);
}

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
    if (id >= 0 && static_cast<std::size_t>(id) < kNameKeys.size()) {
        return TextOf(kNameKeys[static_cast<std::size_t>(id)]);
    }
    if (id >= 0 && static_cast<std::size_t>(id) < m_DailyLevelConfig.size()) {
        return m_DailyLevelConfig[static_cast<std::size_t>(id)].m_Name;
    }
    return {};
}

} // namespace spritz
