#include "game/meta/PopupInventoryPreview.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/OwedMoney.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/meta/InventoryPreview.hpp"
#include "game/meta/MetaAccess.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/meta/RatePrompt.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/ui/MoneyCollect.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIAccess.hpp"

#include <string>

namespace spritz {

namespace {

constexpr int kChestKeys = 3;

// Main camera back on, preview off: every close ends so.
void LeavePreview() {
    if (PopupInventory* inventory = CurrentInventory()) {
        if (inventory->m_MainCamera != nullptr) {
            inventory->m_MainCamera->SetActive(true);
        }
        if (inventory->m_InventoryPreview != nullptr) {
            inventory->m_InventoryPreview->gameObject().SetActive(false);
        }
    }
}

// After a celebrated collection: the chest when three keys wait, else the gift.
void OpenChestOrGift() {
    const PlayerInfo* player = CurrentPlayer();
    OpenPopup(player != nullptr && player->m_Key >= kChestKeys ? PopupName::PopupOpenBox
                                                               : PopupName::PopupGift);
}

} // namespace

void OpenCollectionPreview(int id, int closeType, PreviewKind kind) {
    PlayScene* playScene = PlayScene::Instance();
    if (playScene != nullptr && playScene->m_PopupInventoryPreview != nullptr) {
        playScene->m_PopupInventoryPreview->Setup(id, closeType);
        // A tile's preview goes back to the result only when one was up: a
        // result brought back over a level still being played would move on
        // from a level never won.
        playScene->m_PopupInventoryPreview->m_BackToResult = playScene->IsOpen(PopupName::PopupResult);
    }
    // The screens the preview came from go while it is up: one built after it
    // would draw over it and take its taps.
    ClosePopup(PopupName::PopupIngame);
    ClosePopup(PopupName::PopupResult);
    ClosePopup(PopupName::PopupInventory);
    ClosePopup(PopupName::PopupDaily);
    ClosePopup(PopupName::PopupHoliday);
    OpenPopup(PopupName::PopupInventoryPreview);
    PopupInventory* inventory = CurrentInventory();
    if (inventory == nullptr) {
        return;
    }
    if (InventoryPreview* preview = inventory->m_InventoryPreview) {
        switch (kind) {
        case PreviewKind::Group:
            preview->Show(id);
            break;
        case PreviewKind::Daily:
            preview->ShowDaily(id);
            break;
        case PreviewKind::Holiday:
            preview->ShowHoliday(id);
            break;
        }
    }
    if (inventory->m_MainCamera != nullptr) {
        inventory->m_MainCamera->SetActive(false);
    }
    if (inventory->m_InventoryPreview != nullptr) {
        inventory->m_InventoryPreview->gameObject().SetActive(true);
    }
}

void PopupInventoryPreview::Setup(int id, int closeType) {
    m_Id = id;
    m_CloseType = closeType;
    m_BackToResult = false;
    if (m_ImageMoney != nullptr) {
        m_ImageMoney->SetActive(false);
    }
}

void PopupInventoryPreview::OnEnable() {
    m_StartTime = engine::Time::UnscaledTimeSinceStart();
}

void PopupInventoryPreview::OnDisable() {
    if (gameObject().activeInHierarchy() || gameObject().isDestroyed()) {
        return;
    }
    // Closed before the reward set off (the back key): it is paid now.
    if (m_RewardOwed) {
        m_RewardOwed = false;
        if (PlayerInfo* player = CurrentPlayer()) {
            OwedMoney::Pay(*player, GlobalConfig::REWARD_COLLECTION, "collection");
        }
    }
    m_CoinBatch.PayUnlaunched();
}

void PopupInventoryPreview::OweReward() {
    OwedMoney::Add(GlobalConfig::REWARD_COLLECTION);
    m_RewardOwed = true;
}

void PopupInventoryPreview::CollectMoney() {
    m_CoinBatch.owed = m_RewardOwed;
    m_RewardOwed = false;
    engine::Transform& self = transform();
    const bool placed = m_ImageMoney != nullptr && m_ButtonClose != nullptr;
    if (m_ImageMoney != nullptr) {
        m_ImageMoney->SetActive(true);
    }
    // Without its icons the popup cannot show the coins; they are paid all the same.
    StartCoroutine(CoLaunchCoins(placed ? &self : nullptr,
                                 GlobalConfig::REWARD_COLLECTION / MoneyCollect::kValue,
                                 placed ? PositionIn(self, m_ButtonClose->transform()) : engine::Vec3{0.0f},
                                 placed ? PositionIn(self, m_ImageMoney->transform()) : engine::Vec3{0.0f},
                                 true, &m_CoinBatch),
                   "CoFlyMoney");
}

void PopupInventoryPreview::ReturnToTileScreen(PopupName tiles) {
    ClosePopup(PopupName::PopupInventoryPreview);
    OpenPopup(PopupName::PopupIngame, true);
    if (m_BackToResult) {
        OpenPopup(PopupName::PopupResult, false);
    }
    OpenPopup(tiles, true);
}

void PopupInventoryPreview::OnClose() {
    if (m_CloseType == 0 || m_CloseType == 1) {
        const auto seconds = static_cast<std::int64_t>(engine::Time::UnscaledTimeSinceStart() - m_StartTime);
        SendGameEvent(m_CloseType == 0 ? GameEvent::ViewCollectionUi : GameEvent::ViewCollectionAuto, {m_Id},
                      seconds);
    }
    PlayerInfo* player = CurrentPlayer();
    GameManager* manager = GameManager::Instance();
    switch (m_CloseType) {
    case 0:
        ReturnToTileScreen(PopupName::PopupInventory);
        break;
    case 1:
        ClosePopup(PopupName::PopupInventoryPreview);
        OpenPopup(PopupName::PopupIngame, true);
        OpenChestOrGift();
        break;
    case 2:
        if (player != nullptr && player->m_PlayerLevel >= GlobalConfig::LEVEL_RATE && IsRatePromptPending()) {
            OpenRatePrompt(*player);
        } else {
            AskForInterstitial();
        }
        if (player != nullptr && manager != nullptr) {
            // Back to the normal level the record holds next: daily levels
            // never move it, and the daily may have been entered before or
            // after the last normal level's "Next" (one more would skip a level).
            player->m_PlayerLevel = engine::Prefs::GetInt(KeyString::KEY_PLAYER_LEVEL, player->m_PlayerLevel);
            manager->LoadLevel(player->m_PlayerLevel);
        }
        ClosePopup(PopupName::PopupInventoryPreview);
        OpenPopup(PopupName::PopupIngame, true);
        break;
    case 3:
        ReturnToTileScreen(PopupName::PopupDaily);
        break;
    case 4:
        // Back to normal play without loading a level here: the chest or the
        // gift loads the next one when it is left, and that is the stored
        // level (a holiday level never moves it; a normal level won before the
        // holiday has stored the one after it). The interstitial's pacing sees
        // that level; the advance to come is then taken back in memory, so the
        // player lands on it, with one "play_level_" and none played twice.
        if (player != nullptr) {
            player->m_PlayerLevel = engine::Prefs::GetInt(KeyString::KEY_PLAYER_LEVEL, player->m_PlayerLevel);
        }
        AskForInterstitial();
        if (player != nullptr && manager != nullptr) {
            manager->m_CurrentMode = GAME_MODE::Normal;
            player->m_PlayerLevel -= 1;
        }
        if (HolidayManager* holiday = HolidayManager::Instance()) {
            holiday->OnPreviewShown();
        }
        ClosePopup(PopupName::PopupInventoryPreview);
        OpenPopup(PopupName::PopupIngame, true);
        OpenChestOrGift();
        break;
    case 5:
        ReturnToTileScreen(PopupName::PopupHoliday);
        break;
    default:
        engine::Log::Warning("PopupInventoryPreview: unknown close type {}; back to the HUD", m_CloseType);
        ClosePopup(PopupName::PopupInventoryPreview);
        OpenPopup(PopupName::PopupIngame, true);
        break;
    }
    LeavePreview();
}

} // namespace spritz
