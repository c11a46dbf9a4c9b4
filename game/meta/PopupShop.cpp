#include "game/meta/PopupShop.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/flow/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/OwedMoney.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/ShopItem.hpp"
#include "game/meta/ToolPreview.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/PopupResult.hpp"
#include "game/ui/UIAccess.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <fmt/format.h>
#include <string>

namespace spritz {

namespace {

constexpr std::array<int, 3> kRewardOffers = {100, 150, 200};
constexpr float kCoinsSettleSeconds = 1.0f;
#ifndef NDEBUG
constexpr int kCheatMoneyBelow = 9999;
constexpr int kCheatMoney = 10000;
#endif

void PlaySound(SoundName name) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundFx(name);
    }
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

} // namespace

int PopupShop::RewardOffer(int money, int price) {
    for (int offer : kRewardOffers) {
        // With 130 in hand and a price of 300, 100 and 150 give 230 and 280, so 200 is offered.
        // The sum is made in long long so that a very large balance cannot overflow int.
        if (static_cast<long long>(money) + offer >= price) {
            return offer;
        }
    }
    return kRewardOffers.front();
}

// The callback holds a plain pointer to this shop, so the shop has to live for as long as the host
// may hide it.
void PopupShop::CloseWith(UICanvas& host) {
    host.WhenHidden(PopupName::PopupShop, [this] { OnClose(); });
}

void PopupShop::OnEnable() {
#ifndef NDEBUG
    // A developer switch for trying the shop; release builds have no such top-up.
    if (PlayerInfo* player = CurrentPlayer();
        GlobalConfig::isCheatMoney && player != nullptr && player->m_Money <= kCheatMoneyBelow) {
        player->m_Money = kCheatMoney;
    }
#endif
    Refresh(-1);
    SetActive(m_MainCamera, false);
    if (m_ToolPreview != nullptr) {
        m_ToolPreview->gameObject().SetActive(true);
    }
    // The caption stays centred over the price in every language: a longer
    // Japanese caption moved aside would leave the button's middle.
    SelectList(0);
}

void PopupShop::OnDisable() {
    // Closed in the middle of paying: the coins not yet launched pay now.
    if (!gameObject().activeInHierarchy()) {
        m_CoinBatch.PayUnlaunched();
    }
}

// Repeated every frame because the tiles move with the sliding pages, while the marker is placed
// by world position.
void PopupShop::LateUpdate() {
    PlaceSelecting();
}

void PopupShop::PlaceSelecting() {
    const PlayerInfo* player = CurrentPlayer();
    ShopItem* equipped = player != nullptr ? ItemOf(player->m_CurrentTool) : nullptr;
    // The marker only shows over a tile in view.
    const bool shown = equipped != nullptr && equipped->gameObject().activeInHierarchy();
    SetActive(m_Selecting, shown);
    if (m_Selecting != nullptr && shown) {
        m_Selecting->transform().SetPosition(equipped->transform().position());
    }
}

ShopItem* PopupShop::ItemOf(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_Items.size()) {
        return nullptr;
    }
    return m_Items[static_cast<std::size_t>(id)];
}

bool PopupShop::unlocking() const {
    return m_Rolling != nullptr && m_Rolling->activeSelf();
}

void PopupShop::Refresh(int anim) {
    SetActive(m_Rolling, false);
    const PlayerInfo* player = CurrentPlayer();
    if (m_ButtonUnlockRandom != nullptr) {
        m_ButtonUnlockRandom->SetInteractable(player != nullptr && player->CanUnlockRandomTool());
    }
    for (ShopItem* item : m_Items) {
        if (item != nullptr) {
            item->Refresh(anim == item->m_Id);
        }
    }
    if (player == nullptr) {
        return;
    }
    PlaceSelecting();
    if (m_ToolPreview != nullptr) {
        m_ToolPreview->Equip(player->m_CurrentTool);
    }
    m_CurrentReward = RewardOffer(player->m_Money, player->m_UnlockPrice);
    if (m_TextReward != nullptr) {
        m_TextReward->SetText(fmt::format("+{}", m_CurrentReward));
    }
}

void PopupShop::OnUnlockRandom() {
    const PlayerInfo* player = CurrentPlayer();
    // A second tap during the roll, or a button that still looked available:
    // nothing is charged and nothing is drawn.
    if (unlocking() || player == nullptr || !player->CanUnlockRandomTool()) {
        Refresh(-1);
        return;
    }
    SendGameEvent(GameEvent::UnlockTool);
    if (m_ButtonUnlockRandom != nullptr) {
        m_ButtonUnlockRandom->SetInteractable(false);
    }
    SetActive(m_Rolling, true);
    StartCoroutine(CoUnlockRandom(), "CoUnlockRandom");
}

// The walk is only for show: it steps over the locked tools in list order, and CompleteUnlock
// draws the winner separately. At 0.1 seconds a step, 12 locked tools take about 1.2 seconds. The
// list is a copy, so changes made during the waits do not disturb the loop.
engine::Co PopupShop::CoUnlockRandom() {
    const PlayerInfo* before = CurrentPlayer();
    const std::vector<int> walk = before != nullptr ? before->GetLockedTools() : std::vector<int>{};
    for (int id : walk) {
        PlaySound(SoundName::Collect);
        ShopItem* item = ItemOf(id);
        // Over a tile of a page out of view the frame would hang beside the card.
        const bool inView = item != nullptr && item->gameObject().activeInHierarchy();
        if (m_Rolling != nullptr) {
            // The graphics are switched off rather than the object, because its active flag is
            // what unlocking() reads.
            for (engine::Graphic* look : m_Rolling->GetComponents<engine::Graphic>()) {
                look->SetEnabled(inView);
            }
            if (inView) {
                m_Rolling->transform().SetPosition(item->transform().position());
            }
        }
        co_await engine::Wait::Seconds(kRollStepSeconds);
    }
    CompleteUnlock();
}

void PopupShop::CompleteUnlock() {
    SetActive(m_Rolling, false);
    // Money and the locked list are read again at the moment of paying: the
    // walk took time, and the draw must come from what is locked now.
    PlayerInfo* player = CurrentPlayer();
    if (player == nullptr || !player->CanUnlockRandomTool()) {
        Refresh(-1);
        return;
    }
    const std::vector<int> locked = player->GetLockedTools();
    // Four locked tools need an index from 0 to 3. An empty list has no valid index, so this
    // relies on CanUnlockRandomTool being false when nothing is left to unlock.
    const int id =
        locked[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
    // Read before RaiseUnlockPrice, so the charge is the current price and the raise counts from
    // the next purchase on.
    const int price = player->m_UnlockPrice;
    // The tool first: a run cut short in between leaves the tool unpaid, never
    // the money paid for nothing.
    player->UnlockTool(id, "shop");
    player->ConsumeMoney(price, "shop");
    player->RaiseUnlockPrice();
    player->EquipTool(id);
    // Comes after equipping and the new price, so the marker, the preview, the button and the
    // reward offer all show the final state. Only the tile with this id plays "Unlock".
    Refresh(id);
    PlaySound(SoundName::Unlock);
}

void PopupShop::OnReward() {
    if (AdmobController* ads = AdmobController::Instance()) {
        ads->ShowRewardVideo(RewardVideoType::ADD_MONEY,
                             std::static_pointer_cast<PopupShop>(shared_from_this()));
    }
}

// Refused once the shop is no longer open, since the coins start from this popup's own label.
bool PopupShop::CanTakeReward(RewardVideoType type) const {
    const PlayScene* playScene = PlayScene::Instance();
    return type == RewardVideoType::ADD_MONEY && playScene != nullptr &&
           playScene->IsOpen(PopupName::PopupShop);
}

void PopupShop::TakeReward(RewardVideoType) {
    OnRewardCompleted();
}

void PopupShop::OnRewardCompleted() {
    CollectMoney(m_CurrentReward);
}

void PopupShop::CollectMoney(int money) {
    // Whole coins only: the division drops any remainder, and the debt below is built from the
    // same coin count, so the coins that fly add up to exactly what is owed.
    const int coins = money / MoneyCollect::kValue;
    // Owed from this moment: a run ending while the coins fly is paid at the
    // next start, and each landing coin takes its share off.
    OwedMoney::Add(coins * MoneyCollect::kValue);
    m_CoinBatch.owed = true;
    StartCoroutine(CoFlyMoney(coins));
}

engine::Co PopupShop::CoFlyMoney(int coins) {
    engine::Transform& self = transform();
    const bool placed = m_TextReward != nullptr && m_ImageMoney != nullptr;
    // Both ends of the flight are given in this transform's own space. The batch is shared with
    // OnDisable, which pays whatever has not been launched when the shop is hidden.
    co_await CoLaunchCoins(placed ? &self : nullptr, coins,
                           placed ? PositionIn(self, m_TextReward->transform()) : engine::Vec3{0.0f},
                           placed ? PositionIn(self, m_ImageMoney->transform()) : engine::Vec3{0.0f}, true,
                           &m_CoinBatch);
    // Waits out the last coin's flight and one second more, so the refresh reads the balance with
    // the coins in it and can enable the unlock button.
    co_await engine::Wait::Seconds(MoneyCollect::kFlightSeconds + kCoinsSettleSeconds);
    // A roll under way ends with its own refresh.
    if (!unlocking()) {
        Refresh(-1);
    }
}

// Ownership is not checked here; ShopItem::OnEquip does that before it calls.
void PopupShop::OnEquip(int id) {
    if (PlayerInfo* player = CurrentPlayer()) {
        player->EquipTool(id);
    }
    Refresh(-1);
}

void PopupShop::SelectList(int index) {
    const int pages = static_cast<int>(m_Dots.size());
    if (pages > 0) {
        // OnBack and OnNext pass the neighbouring index unchecked. With three dots, 3 becomes 2
        // and -1 becomes 0.
        index = std::clamp(index, 0, pages - 1);
    }
    const int from = m_CurrentPage;
    m_CurrentPage = index;
    if (m_DotSelected != nullptr && index >= 0 && index < pages && m_Dots[static_cast<std::size_t>(index)]) {
        m_DotSelected->transform().SetPosition(
            m_Dots[static_cast<std::size_t>(index)]->transform().position());
    }
    SetActive(m_ButtonBack, index > 0);
    SetActive(m_ButtonNext, index < pages - 1);
    if (m_Pages == nullptr) {
        return;
    }
    // The page being left and the new one both stay visible during the slide; the completion below
    // hides the old one.
    ShowPages(from, index);
    engine::GameObject* pagesObject = m_Pages;
    // The whole row moves left by one page width per index: page 2 sits at x = -2400.
    engine::Tweens::MoveLocal(*m_Pages, {-kPageWidth * static_cast<float>(index), 0.0f, 0.0f},
                              kPageSlideSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, pagesObject, index] {
            // A newer tap may have chosen another page before this slide ends. Going from 0 to 1
            // and quickly on to 2, the first completion finds page 2 current and leaves the pages
            // of the second slide alone.
            if (pagesObject == m_Pages && m_CurrentPage == index) {
                ShowPages(index, index);
            }
        });
}

void PopupShop::ShowPages(int from, int to) {
    for (std::size_t i = 0; i < m_PageList.size(); ++i) {
        const int page = static_cast<int>(i);
        SetActive(m_PageList[i], page == from || page == to);
    }
}

void PopupShop::OnBack() {
    if (!unlocking()) {
        SelectList(m_CurrentPage - 1);
    }
}

void PopupShop::OnNext() {
    if (!unlocking()) {
        SelectList(m_CurrentPage + 1);
    }
}

void PopupShop::OnClose() {
    // Closed during the roll: the purchase the player asked for is made now.
    if (unlocking()) {
        // Stopped first, so the walk cannot reach CompleteUnlock a second time.
        StopCoroutine("CoUnlockRandom");
        CompleteUnlock();
    }
    if (PlayScene* playScene = PlayScene::Instance();
        playScene != nullptr && playScene->m_PopupResult != nullptr) {
        // Set before the result popup is opened below, so the mark is already there when it shows.
        playScene->m_PopupResult->m_OpenFromShop = true;
    }
    OpenPopup(PopupName::PopupIngame, true);
    OpenPopup(PopupName::PopupResult, false);
    SetActive(m_MainCamera, true);
    if (m_ToolPreview != nullptr) {
        m_ToolPreview->gameObject().SetActive(false);
    }
}

} // namespace spritz
