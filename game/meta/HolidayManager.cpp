#include "game/meta/HolidayManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/CollectionProgress.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIPopup.hpp"

namespace spritz {

namespace {
constexpr float kFirstCheckDelay = 3.0f;
// Players above this level see the holiday collections.
constexpr int kHiddenUpToLevel = 2;
// The preview of a completed collection, leading to the chest or the gift.
constexpr int kClosePreviewDue = 4;
} // namespace

void HolidayManager::Start() {
    StartCoroutine(CoCheckHoliday(), "CoCheckHoliday");
}

engine::Co HolidayManager::CoCheckHoliday() {
    co_await engine::Wait::Seconds(kFirstCheckDelay);
    OnFirstCheck();
}

void HolidayManager::OnFirstCheck() {
    m_FirstCalled = true;
    m_PreviewDue = engine::Prefs::GetInt(KeyString::KEY_HOLIDAY_PREVIEW_DUE, 0);
    CheckHoliday();
    const int count = LevelCount(m_CurrentHoliday);
    if (count > 0 && m_CurrentHolidayevel > count) {
        engine::Log::Info("HolidayManager: collection {} was won but never completed; completing it now",
                          m_CurrentHoliday);
        OnHolidayCompleted();
    }
}

int HolidayManager::StoredLevel() const {
    return engine::Prefs::GetInt(KeyString::KEY_CURRENT_HOLIDAY_LEVEL, 1);
}

void HolidayManager::CheckHoliday() {
    m_CurrentHoliday = engine::Prefs::GetInt(KeyString::KEY_CURRENT_HOLIDAY, 0);
    m_CurrentHolidayevel = StoredLevel();
    const PlayerInfo* player = CurrentPlayer();
    if (m_ButtonHoliday != nullptr) {
        // Kept once everything is played: finished collections are still there to be seen.
        m_ButtonHoliday->SetActive(player != nullptr && player->m_PlayerLevel > kHiddenUpToLevel);
    }
}

// Stores the field plus one and leaves the field on the level just won, so a second call for the
// same win stores the same number again.
void HolidayManager::OnCompleteLevel() {
    engine::Prefs::SetInt(KeyString::KEY_CURRENT_HOLIDAY_LEVEL, m_CurrentHolidayevel + 1);
}

void HolidayManager::OnHolidayCompleted() {
    // Owed first: a run stopped before the rest is written completes the
    // collection again at the next start, and owes the same preview.
    m_PreviewDue = m_CurrentHoliday + 1;
    engine::Prefs::SetInt(KeyString::KEY_HOLIDAY_PREVIEW_DUE, m_PreviewDue);
    m_CurrentHoliday += 1;
    engine::Prefs::SetInt(KeyString::KEY_CURRENT_HOLIDAY, m_CurrentHoliday);
    engine::Prefs::SetInt(KeyString::KEY_CURRENT_HOLIDAY_LEVEL, 1);
    CheckHoliday();
}

void HolidayManager::OnPreviewShown() {
    m_PreviewDue = 0;
    engine::Prefs::SetInt(KeyString::KEY_HOLIDAY_PREVIEW_DUE, 0);
}

void HolidayManager::Update() {
    if (!m_FirstCalled || m_PreviewDue <= 0) {
        return;
    }
    // A preview owed by an earlier run waits for plain play: over another
    // screen it would hide it, and in the middle of a win it would drop the result.
    const PlayScene* playScene = PlayScene::Instance();
    const UIPopup* top = playScene != nullptr ? playScene->TopPopup() : nullptr;
    if (top == nullptr || top->m_PopUpName != PopupName::PopupIngame || CurrentMode() != GAME_MODE::Normal ||
        IsWinPending()) {
        return;
    }
    engine::Log::Info("HolidayManager: showing collection {}, completed in an earlier run", m_PreviewDue - 1);
    OpenCollectionPreview(m_PreviewDue - 1, kClosePreviewDue, PreviewKind::Holiday);
}

int HolidayManager::LevelCount(int id) const {
    return CollectionLevelCount(m_HolidayLevelConfig, id);
}

bool HolidayManager::IsCompleted() const {
    return IsCompleted(m_CurrentHoliday);
}

// True from the last level on: with 10 levels, 10 >= 10 holds while HasLevelLeft still reports
// that level as playable.
bool HolidayManager::IsCompleted(int id) const {
    return m_CurrentHolidayevel >= LevelCount(id);
}

bool HolidayManager::IsNoti() const {
    return HasLevelLeft(m_CurrentHoliday);
}

bool HolidayManager::HasLevelLeft(int id) const {
    // The level to play runs from 1 to the count: the last one is still to play.
    const int count = LevelCount(id);
    return id == m_CurrentHoliday && count > 0 && m_CurrentHolidayevel <= count;
}

float HolidayManager::GetProgress() const {
    return CollectionProgress(m_CurrentHolidayevel, LevelCount(m_CurrentHoliday));
}

float HolidayManager::GetPercentPerItem() const {
    return CollectionShareOfOneLevel(LevelCount(m_CurrentHoliday));
}

std::string HolidayManager::GetCollectionName() const {
    return GetCollectionNameById(m_CurrentHoliday);
}

// Collection 0 takes its name from the text table, later ones from their config entry as written.
// An id outside the config gives an empty string.
std::string HolidayManager::GetCollectionNameById(int id) const {
    if (id == 0) {
        return TextOf("ID_CHRISTMAS");
    }
    if (id > 0 && static_cast<std::size_t>(id) < m_HolidayLevelConfig.size()) {
        return m_HolidayLevelConfig[static_cast<std::size_t>(id)].m_Name;
    }
    return {};
}

} // namespace spritz
