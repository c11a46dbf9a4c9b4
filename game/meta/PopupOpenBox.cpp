/*
 * Runs one showing of the key chest. OnEnable clears the video flag and Refresh deals the prizes;
 * after that a tapped box first has its prize stored by GrantPrize, and OnOpen later launches the
 * coins and decides which buttons come up. m_MoneyNotFlown carries money from the first step to
 * the second, and m_CoinBatch follows it from launch on, so OnDisable can settle both. With the
 * keys gone, CoShowReward offers the video and then the way out.
 */
#include "game/meta/PopupOpenBox.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/OwedMoney.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/OpenBoxItem.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIAccess.hpp"
#include "game/ui/UIIngame.hpp"

#include <algorithm>
#include <cstddef>
#include <fmt/format.h>

namespace spritz {

namespace {
// Tool pictures leave room round a tool: at this size the tool itself is
// about as large as a box under it.
constexpr float kTopPrizeSize = 240.0f;
constexpr float kRewardDelay = 0.3f;
constexpr float kLeaveDelay = 2.0f;

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}
} // namespace

std::vector<std::string> PopupOpenBox::ContentErrors() const {
    std::vector<std::string> errors;
    const auto missing = static_cast<std::size_t>(std::count(m_Items.begin(), m_Items.end(), nullptr));
    // Null slots are not boxes: a list of 10 with 2 nulls counts as 8 and is reported. The
    // subtraction cannot go below zero, since missing is counted from the same list.
    if (m_Items.size() - missing < kBoxCount) {
        errors.push_back(
            fmt::format("the chest has {} boxes; it needs {}", m_Items.size() - missing, kBoxCount));
    }
    if (m_PrizeSprites.size() < 2) {
        errors.push_back(
            fmt::format("the chest has {} prize pictures; it needs 2 (money, tool)", m_PrizeSprites.size()));
    }
    if (m_ItemSprites.size() < static_cast<std::size_t>(GlobalConfig::MAX_TOOL)) {
        errors.push_back(fmt::format("the chest has {} tool pictures; it needs one per tool, {}",
                                     m_ItemSprites.size(), GlobalConfig::MAX_TOOL));
    }
    return errors;
}

// An index outside the grid and an empty slot both come back as null, so callers need only one
// check.
OpenBoxItem* PopupOpenBox::Box(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < m_Items.size() ? m_Items[static_cast<std::size_t>(id)]
                                                                    : nullptr;
}

// Every kind other than TOOL takes slot 0, the money picture. A list too short for the slot gives
// null instead of reading past its end.
PopupOpenBox::SpriteRef PopupOpenBox::PrizeSprite(PRIZE_TYPE type) const {
    const auto index = static_cast<std::size_t>(type == PRIZE_TYPE::TOOL ? 1 : 0);
    return index < m_PrizeSprites.size() ? m_PrizeSprites[index] : nullptr;
}

void PopupOpenBox::OnEnable() {
    // The video's pass past the interstitial is this chest's only.
    rewarded = false;
    Refresh();
}

void PopupOpenBox::OnDisable() {
    // Closed before every coin set off (the back key): what the boxes granted
    // is paid now. Torn down with the scene: the next run pays it.
    if (gameObject().activeInHierarchy() || gameObject().isDestroyed()) {
        return;
    }
    // This is money from a box that was tapped but had not finished opening, so no coin batch
    // knows of it yet. PayUnlaunched below covers only what FlyMoney has already handed over.
    if (m_MoneyNotFlown > 0) {
        if (PlayerInfo* player = CurrentPlayer()) {
            OwedMoney::Pay(*player, m_MoneyNotFlown, "chest");
        }
        // Cleared so that the same money cannot be used again: an OnOpen arriving later finds 0
        // here and launches no coins.
        m_MoneyNotFlown = 0;
    }
    m_CoinBatch.PayUnlaunched();
}

void PopupOpenBox::Refresh() {
    // A wait still running from before would switch the video and leave buttons on again after
    // they are hidden here.
    StopCoroutine("CoShowReward");
    SetActive(m_ButtonReward, false);
    SetActive(m_ButtonNext, false);
    SetActive(m_ButtonNext2, false);
    SetActive(m_TextSelect, true);
    // Gaps in the content are only logged and the deal goes on, which is why the code below still
    // checks sizes and nulls.
    for (const std::string& error : ContentErrors()) {
        engine::Log::Error("PopupOpenBox: {}", error);
    }
    const PlayerInfo* player = CurrentPlayer();
    // The deal is sized by m_Items with its null slots included, so box i always matches entry i
    // of the deal. With no player both tool lists are empty.
    m_Deal = DealChest(player != nullptr ? player->GetLockedBoxTools() : std::vector<int>{},
                       player != nullptr ? player->GetLockedTools() : std::vector<int>{},
                       static_cast<int>(m_Items.size()));
    topPrizeId = m_Deal.topPrizeId;
    // Must come before the top picture is set, because PrizeSprite reads slot 1 for a tool. With
    // topPrizeId 4, m_ItemSprites[4] is copied into m_PrizeSprites[1]; with -1 the slot is left
    // alone.
    if (topPrizeId >= 0 && m_PrizeSprites.size() >= 2 &&
        static_cast<std::size_t>(topPrizeId) < m_ItemSprites.size()) {
        m_PrizeSprites[1] = m_ItemSprites[static_cast<std::size_t>(topPrizeId)];
    }
    if (m_TopPrize != nullptr) {
        m_TopPrize->SetSprite(PrizeSprite(topPrizeId >= 0 ? PRIZE_TYPE::TOOL : PRIZE_TYPE::MONEY));
        if (topPrizeId >= 0) {
            m_TopPrize->rectTransform().SetSizeDelta(engine::Vec2{kTopPrizeSize});
        } else {
            // Also undoes the fixed size that an earlier showing with a tool may have left on the
            // same image.
            m_TopPrize->SetNativeSize();
        }
    }
    for (std::size_t i = 0; i < m_Items.size() && i < m_Deal.boxes.size(); ++i) {
        if (m_Items[i] != nullptr) {
            m_Items[i]->m_Id = static_cast<int>(i);
            m_Items[i]->m_Chest = this;
            m_Items[i]->Refresh(m_Deal.boxes[i].type, m_Deal.boxes[i].amount);
        }
    }
    // Reads the opened flag of each box, so it has to follow the loop that refreshes them.
    RefreshKey();
    // Shown with no key (a record whose keys went elsewhere): the ways out
    // come as when the keys run out, so the player is never left without one.
    if (player == nullptr || player->m_Key <= 0) {
        StartCoroutine(CoShowReward(), "CoShowReward");
    }
}

void PopupOpenBox::RefreshKey() {
    const PlayerInfo* player = CurrentPlayer();
    const int keys = player != nullptr ? player->m_Key : 0;
    // With 2 keys, icons 0 and 1 are on and the rest off; more keys than icons simply lights them
    // all.
    for (std::size_t i = 0; i < m_Keys.size(); ++i) {
        SetActive(m_Keys[i], static_cast<int>(i) < keys);
    }
    if (UIIngame* hud = CurrentHud()) {
        hud->ShowKeys();
    }
    // A closed box answers a tap only while there is a key to open it.
    for (OpenBoxItem* box : m_Items) {
        if (box != nullptr && box->m_Button != nullptr) {
            box->m_Button->SetInteractable(!box->opened && keys > 0);
        }
    }
}

void PopupOpenBox::GrantPrize(int id) {
    const OpenBoxItem* box = Box(id);
    PlayerInfo* player = CurrentPlayer();
    if (box == nullptr || player == nullptr) {
        return;
    }
    if (box->m_Prize == PRIZE_TYPE::TOOL) {
        player->UnlockTool(topPrizeId, "chest");
        player->EquipTool(topPrizeId);
        return;
    }
    // The amount is recorded twice: as owed, which outlasts this popup, and in m_MoneyNotFlown,
    // which tells OnOpen and OnDisable what still has no coins in the air.
    OwedMoney::Add(box->m_Amount);
    m_MoneyNotFlown += box->m_Amount;
}

void PopupOpenBox::OnOpen(int id) {
    RefreshKey();
    const OpenBoxItem* box = Box(id);
    if (box == nullptr) {
        return;
    }
    // The tool was already unlocked and equipped in GrantPrize, so only the sound is left to play.
    if (box->m_Prize == PRIZE_TYPE::TOOL) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySoundFx(SoundName::UnlockCollection);
        }
    } else {
        // Limited to what is still waiting: if closing has already paid a box of 50, min(50, 0)
        // launches nothing.
        const int amount = std::min(box->m_Amount, m_MoneyNotFlown);
        m_MoneyNotFlown -= amount;
        FlyMoney(id, amount);
    }
    const PlayerInfo* player = CurrentPlayer();
    if (player != nullptr && player->m_Key > 0) {
        return;
    }
    // More keys would have nothing to open, so the video is not offered and the second leave
    // button shows without a delay.
    if (IsAllOpened()) {
        SetActive(m_ButtonReward, false);
        SetActive(m_ButtonNext, false);
        SetActive(m_ButtonNext2, true);
        SetActive(m_TextSelect, false);
        return;
    }
    // Boxes tapped in quick succession can each finish after the last key is spent. Restarting by
    // name keeps a single sequence, timed from the latest box.
    StopCoroutine("CoShowReward");
    StartCoroutine(CoShowReward(), "CoShowReward");
}

// A null slot counts as opened, otherwise a gap in the grid would keep this from ever becoming
// true.
bool PopupOpenBox::IsAllOpened() const {
    return std::all_of(m_Items.begin(), m_Items.end(),
                       [](const OpenBoxItem* box) { return box == nullptr || box->opened; });
}

// The money is split into coins of kValue each. If the box or the icon is missing there are no
// positions to work out, so the launch gets a null parent and zero points, but still the full coin
// count and the batch.
void PopupOpenBox::FlyMoney(int id, int amount) {
    const OpenBoxItem* box = Box(id);
    engine::Transform& self = transform();
    const bool placed = box != nullptr && m_IconMoney != nullptr;
    StartCoroutine(CoLaunchCoins(placed ? &self : nullptr, amount / MoneyCollect::kValue,
                                 placed ? PositionIn(self, box->transform()) : engine::Vec3{0.0f},
                                 placed ? PositionIn(self, *m_IconMoney) : engine::Vec3{0.0f}, false,
                                 &m_CoinBatch));
}

// The video button comes 0.3 s after the start and the leave button 2 s later, at 2.3 s.
engine::Co PopupOpenBox::CoShowReward() {
    SetActive(m_TextSelect, false);
    co_await engine::Wait::Seconds(kRewardDelay);
    SetActive(m_ButtonReward, true);
    co_await engine::Wait::Seconds(kLeaveDelay);
    SetActive(m_ButtonNext, true);
}

void PopupOpenBox::OnReward() {
    if (AdmobController* ads = AdmobController::Instance()) {
        ads->ShowRewardVideo(RewardVideoType::ADD_KEY,
                             std::static_pointer_cast<PopupOpenBox>(shared_from_this()));
    }
}

// Refuses a reward of another type, or one that arrives when the chest is no longer open.
bool PopupOpenBox::CanTakeReward(RewardVideoType type) const {
    const PlayScene* playScene = PlayScene::Instance();
    return type == RewardVideoType::ADD_KEY && playScene != nullptr &&
           playScene->IsOpen(PopupName::PopupOpenBox);
}

void PopupOpenBox::TakeReward(RewardVideoType) {
    OnRewardComplete();
}

void PopupOpenBox::OnRewardComplete() {
    // Without this, a reward taken 1 s into the sequence would still be followed by the leave
    // button at 2.3 s.
    StopCoroutine("CoShowReward");
    rewarded = true;
    if (PlayerInfo* player = CurrentPlayer()) {
        // The negative count adds keys through the same call that spends them.
        player->ConsumeKey(-kExtraKeys, "video");
    }
    SetActive(m_ButtonReward, false);
    SetActive(m_ButtonNext, false);
    SetActive(m_TextSelect, true);
    // Comes after the keys are added, so the boxes still closed can be tapped again.
    RefreshKey();
}

void PopupOpenBox::OnNext() {
    if (!rewarded) {
        AskForInterstitial();
    }
    ClosePopup(PopupName::PopupOpenBox);
    AdvanceLevel();
}

} // namespace spritz
