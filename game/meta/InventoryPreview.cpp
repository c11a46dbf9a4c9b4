#include "game/meta/InventoryPreview.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/meta/MetaAccess.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/services/LocalizeManager.hpp"

#include <string>

namespace spritz {

namespace {
// A celebration: the banner comes, then the name and the reward.
constexpr float kCelebrationCloseDelay = 4.0f;
constexpr float kPlainCloseDelay = 1.0f;
constexpr float kBannerDelay = 0.5f;
constexpr float kNameDelay = 1.4f;
} // namespace

void InventoryPreview::ShowPicture(const std::vector<SpriteRef>& sprites, int id) {
    if (m_Picture == nullptr) {
        return;
    }
    const bool known = id >= 0 && static_cast<std::size_t>(id) < sprites.size();
    m_Picture->SetSprite(known ? sprites[static_cast<std::size_t>(id)] : nullptr);
    m_Picture->gameObject().SetActive(known && sprites[static_cast<std::size_t>(id)] != nullptr);
}

void InventoryPreview::Show(int id) {
    showType = 0;
    if (m_GroupName != nullptr) {
        LocalizeManager* text = LocalizeManager::Instance();
        m_GroupName->SetText(text != nullptr ? text->GetGroupNameByID(id) : std::string{});
    }
    ShowPicture(m_GroupSprites, id);
    PopupInventory* inventory = CurrentInventory();
    PlayerInfo* player = CurrentPlayer();
    if (inventory != nullptr && player != nullptr && player->IsGroupUnlocked(id) == 0 &&
        inventory->GetItemProgress(id) >= 1.0f) {
        // Celebrated and paid once, whichever path opens the preview first;
        // the reward is owed from the unlock on, so a run ending before its
        // coins land is paid on the next start.
        player->UnlockGroup(id);
        if (m_Popup != nullptr) {
            m_Popup->OweReward();
        }
        showType = 1;
        engine::Analytics::LogEvent("complete_collection_" + std::to_string(id));
    }
}

void InventoryPreview::ShowDaily(int id) {
    showType = 0;
    if (m_GroupName != nullptr) {
        DailyManager* daily = DailyManager::Instance();
        m_GroupName->SetText(daily != nullptr ? daily->GetCollectionNameById(id) : std::string{});
    }
    ShowPicture(m_DailySprites, id);
}

void InventoryPreview::ShowHoliday(int id) {
    showType = 0;
    if (m_GroupName != nullptr) {
        HolidayManager* holiday = HolidayManager::Instance();
        m_GroupName->SetText(holiday != nullptr ? holiday->GetCollectionNameById(id) : std::string{});
    }
    ShowPicture(m_HolidaySprites, id);
}

void InventoryPreview::OnEnable() {
    if (m_ButtonClose != nullptr) {
        m_ButtonClose->SetActive(false);
    }
    if (showType == 1) {
        StartCoroutine(CoShowButtonClose(kCelebrationCloseDelay), "CoShowButtonClose");
        StartCoroutine(CoShowName(), "CoShowName");
    } else {
        StartCoroutine(CoShowButtonClose(kPlainCloseDelay), "CoShowButtonClose");
        if (m_GroupName != nullptr) {
            m_GroupName->gameObject().SetActive(true);
        }
    }
}

engine::Co InventoryPreview::CoShowButtonClose(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    if (m_ButtonClose != nullptr) {
        m_ButtonClose->SetActive(true);
    }
}

engine::Co InventoryPreview::CoShowName() {
    if (m_GroupName != nullptr) {
        m_GroupName->gameObject().SetActive(false);
    }
    co_await engine::Wait::Seconds(kBannerDelay);
    co_await engine::Wait::Seconds(kNameDelay);
    if (m_GroupName != nullptr) {
        m_GroupName->gameObject().SetActive(true);
    }
    if (m_Popup != nullptr) {
        m_Popup->CollectMoney();
    }
}

} // namespace spritz
