#include "game/ui/PopupResult.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/LocalizeManager.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/ui/MoneyCollect.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIAccess.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

namespace spritz {

namespace {

constexpr int kChestKeys = 3;
constexpr int kGiftLevel = 70;
constexpr int kGiftEveryTenAbove = 120;
constexpr float kAfterFillPause = 0.5f;
constexpr float kClaimDelay = 2.0f;
constexpr float kAfterCoinsPause = 1.0f;
// Preview close types of the collections the result popup hands over.
constexpr int kCloseNewGroup = 1;
constexpr int kCloseDailyReward = 2;
constexpr int kCloseHolidayCompleted = 4;

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void SetAllActive(const std::vector<engine::GameObject*>& objects, bool active) {
    for (engine::GameObject* object : objects) {
        SetActive(object, active);
    }
}

// The collection name, with "Collection" under it in English.
std::string CollectionTitle(std::string name) {
    if (LocalizeManager* text = LocalizeManager::Instance(); text != nullptr && text->IsEnglish()) {
        name += "\nCollection";
    }
    return name;
}

PopupResult::SpriteRef SpriteAt(const std::vector<PopupResult::SpriteRef>& sprites, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < sprites.size() ? sprites[static_cast<std::size_t>(id)]
                                                                    : nullptr;
}

// Both gift levels are normal levels: daily and holiday levels leave the
// normal level as it is, so at level 130 every one of them would end in a gift.
bool IsGiftLevel(int level, GAME_MODE mode) {
    return mode == GAME_MODE::Normal &&
           (level == kGiftLevel || (level > kGiftEveryTenAbove && level % 10 == 0));
}

} // namespace

PopupResultLinks& PopupResult::Links() {
    static PopupResultLinks none;
    return m_Links ? *m_Links : none;
}

std::string PopupResult::PercentText(double value) {
    // The animation adds 0.005 per frame, so a value sits on a half percent
    // only up to the float noise of the sum: settle that noise before the
    // tie goes to the even neighbour.
    const double percent = std::round(value * 100.0 * 1e4) / 1e4;
    return std::to_string(static_cast<long long>(std::nearbyint(percent))) + "%";
}

void PopupResult::OnEnable() {
    AllowCloseBlack(false);
    if (GlobalConfig::isCheatMoney) {
        if (PlayerInfo* player = CurrentPlayer()) {
            player->ConsumeKey(-1, "cheat");
        }
    }
    Refresh();
    if (m_OpenFromShop) {
        m_OpenFromShop = false;
        return;
    }
    StartCoroutine(CoOpen(), "CoOpen");
}

void PopupResult::OnDisable() {
    // Closed in the middle of paying (the back key): the coins not yet
    // launched pay now. Torn down with the scene: nothing more is paid.
    if (!gameObject().activeInHierarchy()) {
        m_CoinBatch.PayUnlaunched();
    }
}

void PopupResult::Refresh() {
    pressed = false;
    const PlayerInfo* player = CurrentPlayer();
    const int level = player != nullptr ? player->m_PlayerLevel : 0;
    const int keys = player != nullptr ? player->m_Key : 0;
    if (m_TextLevel != nullptr) {
        m_TextLevel->SetText(TextOf("ID_LEVEL") + std::to_string(level));
    }
    for (std::size_t i = 0; i < m_Keys.size(); ++i) {
        SetActive(m_Keys[i], static_cast<int>(i) < keys);
    }
}

void PopupResult::ShowNormalLayout() {
    SetActive(m_Diamond, false);
    SetActive(m_Key, true);
    SetAllActive(m_Buttons, true);
    Links().CheckTimedCollections();
    SetActive(m_Black, false);
    SetActive(m_Purple, false);
    SetActive(m_ButtonSetting, true);
    if (m_GroupNormal != nullptr) {
        m_GroupNormal->SetAlpha(1.0f);
    }
    SetActive(m_NewCollection, false);
    SetActive(m_Normal, true);
    SetActive(m_DailyCompleted, false);
}

void PopupResult::ShowCollectionPanel(const SpriteRef& picture, const SpriteRef& plain,
                                      const std::string& name) {
    SetActive(m_Diamond, false);
    SetActive(m_Key, true);
    SetActive(m_Black, true);
    SetActive(m_Purple, false);
    SetActive(m_ButtonSetting, false);
    SetActive(m_NewCollection, true);
    SetActive(m_Normal, false);
    SetActive(m_DailyCompleted, false);
    for (auto [image, sprite] : {std::pair{m_ProgressImageBase, plain != nullptr ? plain : picture},
                                 std::pair{m_ProgressImage, picture}}) {
        if (image != nullptr) {
            image->SetSprite(sprite); // fitted to the card's picture frame
        }
    }
    if (m_ProgressName != nullptr) {
        m_ProgressName->SetText(CollectionTitle(name));
    }
}

engine::Co PopupResult::CoOpen() {
    co_await engine::Wait::EndOfFrame();
    const GAME_MODE mode = CurrentMode();
    const std::optional<ResultCollection> collection = Links().LevelCollection(mode);
    if (!collection) {
        ShowNormalLayout();
        // A group whose last level was won by a run that ended before its
        // preview (killed or quit) waits uncelebrated: it is celebrated now,
        // or no later group could ever be.
        if (mode == GAME_MODE::Normal) {
            if (const std::optional<int> group = Links().NewlyCompletedGroup()) {
                Links().OpenCollectionPreview(*group, kCloseNewGroup, PreviewKind::Group);
            }
        }
        co_return;
    }
    const auto& [pictures,
                 plain] = [&]() -> std::pair<const std::vector<SpriteRef>&, const std::vector<SpriteRef>&> {
        switch (mode) {
        case GAME_MODE::Daily:
            return {m_InventoryDailySprite, m_InventoryDailyPlainSprite};
        case GAME_MODE::Holiday:
            return {m_InventoryHolidaySprite, m_InventoryHolidayPlainSprite};
        case GAME_MODE::Normal:
            break;
        }
        return {m_InventorySprite, m_InventoryPlainSprite};
    }();
    ShowCollectionPanel(SpriteAt(pictures, collection->id), SpriteAt(plain, collection->id),
                        collection->name);
    co_await CoFill(collection->from, collection->to);
    co_await engine::Wait::Seconds(kAfterFillPause);
    switch (mode) {
    case GAME_MODE::Normal:
        AfterNormalCollection();
        break;
    case GAME_MODE::Daily:
        AfterDaily();
        break;
    case GAME_MODE::Holiday:
        AfterHoliday();
        break;
    }
}

engine::Co PopupResult::CoFill(double value, double end) {
    // Steps counted from the start rather than summed, so that the last step
    // lands on `end` instead of just past it.
    constexpr double kTolerance = 1e-6;
    const double start = value;
    for (int step = 0; value <= end + kTolerance; value = start + kFillStep * static_cast<float>(++step)) {
        const double shown = value > 0.99 ? 1.0 : value;
        if (m_ProgressImage != nullptr) {
            m_ProgressImage->SetFillAmount(static_cast<float>(shown));
        }
        if (m_ProgressText != nullptr) {
            m_ProgressText->SetText(PercentText(shown));
        }
        co_await engine::Wait::EndOfFrame();
        // Full: done, even when the end lies above 1.
        if (shown >= 1.0) {
            break;
        }
    }
}

void PopupResult::AfterNormalCollection() {
    if (const std::optional<int> group = Links().NewlyCompletedGroup(); !group) {
        StartCoroutine(CoNormalFadeIn(), "CoNormalFadeIn");
    } else {
        Links().OpenCollectionPreview(*group, kCloseNewGroup, PreviewKind::Group);
        if (m_GroupNormal != nullptr) {
            m_GroupNormal->SetAlpha(1.0f);
        }
        SetActive(m_Normal, true);
    }
    AllowCloseBlack(true);
}

void PopupResult::AllowCloseBlack(bool allow) {
    m_AllowCloseBlack = allow;
    SetActive(m_TapToContinue, allow);
}

void PopupResult::AfterDaily() {
    if (Links().IsCollectionCompleted(GAME_MODE::Daily)) {
        SetActive(m_Diamond, true);
        SetActive(m_Key, false);
        SetActive(m_ButtonSetting, false);
        SetActive(m_Black, false);
        SetActive(m_Purple, true);
        SetActive(m_NewCollection, false);
        SetActive(m_Normal, false);
        SetActive(m_DailyCompleted, true);
        SetActive(m_ButtonClaimX3, false);
        SetActive(m_ButtonClaim, false);
        StartCoroutine(CoShowDailyCompleted(), "CoShowDailyCompleted");
        return;
    }
    SetAllActive(m_Buttons, false);
    CommonEnding();
}

void PopupResult::AfterHoliday() {
    if (!Links().IsCollectionCompleted(GAME_MODE::Holiday)) {
        SetAllActive(m_Buttons, false);
        CommonEnding();
        return;
    }
    Links().OnCollectionCompleted(GAME_MODE::Holiday);
    ClosePopup(PopupName::PopupResult);
    // The manager has moved on: the finished collection is the one before.
    Links().OpenCollectionPreview(Links().CurrentCollection(GAME_MODE::Holiday).value_or(1) - 1,
                                  kCloseHolidayCompleted, PreviewKind::Holiday);
}

void PopupResult::CommonEnding() {
    SetActive(m_Diamond, false);
    SetActive(m_Key, true);
    SetActive(m_Purple, false);
    SetActive(m_ButtonSetting, true);
    SetActive(m_DailyCompleted, false);
    // The collection's panel stays up over the card, and a tap on it uncovers
    // "Next": kept shut, it would leave the player no way on.
    m_AllowCloseBlack = true;
    StartCoroutine(CoNormalFadeIn2(), "CoNormalFadeIn2");
}

engine::Co PopupResult::CoNormalFadeIn() {
    SetAllActive(m_Buttons, true);
    Links().CheckTimedCollections();
    co_await CoNormalFadeIn2();
}

engine::Co PopupResult::CoNormalFadeIn2() {
    SetActive(m_Normal, true);
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::DeltaTime();
        if (m_GroupNormal != nullptr) {
            m_GroupNormal->SetAlpha(t);
        }
        co_await engine::Wait::EndOfFrame();
    }
    if (m_GroupNormal != nullptr) {
        m_GroupNormal->SetAlpha(1.0f);
    }
}

void PopupResult::OnCloseBlack() {
    if (!m_AllowCloseBlack) {
        return;
    }
    SetActive(m_Black, false);
    SetActive(m_NewCollection, false);
    SetActive(m_ButtonSetting, true);
}

engine::Co PopupResult::CoShowDailyCompleted() {
    Links().OnCollectionCompleted(GAME_MODE::Daily);
    co_await engine::Wait::EndOfFrame();
    SetActive(m_ButtonClaimX3, true);
    co_await engine::Wait::Seconds(kClaimDelay);
    SetActive(m_ButtonClaim, true);
}

void PopupResult::OnX3Daily() {
    if (AdmobController* ads = AdmobController::Instance()) {
        ads->ShowRewardVideo(RewardVideoType::TRIPLE_DAILY,
                             std::static_pointer_cast<PopupResult>(shared_from_this()));
    }
}

bool PopupResult::CanTakeReward(RewardVideoType type) const {
    const PlayScene* playScene = PlayScene::Instance();
    return type == RewardVideoType::TRIPLE_DAILY && playScene != nullptr &&
           playScene->IsOpen(PopupName::PopupResult) && m_DailyCompleted != nullptr &&
           m_DailyCompleted->activeInHierarchy() && !IsRunning("CoFlyMoney");
}

void PopupResult::TakeReward(RewardVideoType) {
    OnX3DailyComplete();
}

void PopupResult::OnClaimDaily() {
    CollectMoney(GlobalConfig::REWARD_DAILY);
}

void PopupResult::OnX3DailyComplete() {
    CollectMoney(GlobalConfig::REWARD_DAILY * 3);
}

void PopupResult::CollectMoney(int money) {
    // One payment per completed collection: a second claim (a double tap, or
    // the rewarded claim after the plain one) would pay the reward again.
    StopCoroutine("CoShowDailyCompleted");
    if (IsRunning("CoFlyMoney")) {
        return;
    }
    // Claimed, the reward is owed as money until its last coin lands: a run
    // that ends while they fly is paid the rest at its next start.
    Links().OnDailyRewardClaimed(money);
    m_CoinBatch.owed = true;
    StartCoroutine(CoFlyMoney(money / MoneyCollect::kValue), "CoFlyMoney");
}

engine::Co PopupResult::CoFlyMoney(int coins) {
    SetActive(m_ButtonClaimX3, false);
    SetActive(m_ButtonClaim, false);
    engine::Transform& self = transform();
    const bool placed = m_Icon100 != nullptr && m_Diamond != nullptr;
    // Without its icons the popup cannot show the coins; they are paid all the same.
    co_await CoLaunchCoins(
        placed ? &self : nullptr, coins, placed ? PositionIn(self, *m_Icon100) : engine::Vec3{0.0f},
        placed ? PositionIn(self, m_Diamond->transform()) : engine::Vec3{0.0f}, false, &m_CoinBatch);
    co_await engine::Wait::Seconds(kAfterCoinsPause);
    ClosePopup(PopupName::PopupResult);
    // The manager has moved on: the finished collection is the one before.
    Links().OpenCollectionPreview(Links().CurrentCollection(GAME_MODE::Daily).value_or(1) - 1,
                                  kCloseDailyReward, PreviewKind::Daily);
}

void PopupResult::OnNextLevel() {
    if (pressed) {
        return;
    }
    pressed = true;
    ClosePopup(PopupName::PopupResult);
    PlayerInfo* player = CurrentPlayer();
    const GAME_MODE mode = CurrentMode();
    const int level = player != nullptr ? player->m_PlayerLevel : 0;
    const int keys = player != nullptr ? player->m_Key : 0;
    if (keys >= kChestKeys && mode == GAME_MODE::Normal) {
        OpenPopup(PopupName::PopupOpenBox);
        return;
    }
    if (IsGiftLevel(level, mode)) {
        OpenPopup(PopupName::PopupGift);
        return;
    }
    AdvanceLevel();
    if (player != nullptr && player->m_PlayerLevel == GlobalConfig::LEVEL_RATE &&
        Links().IsRatePromptPending() && CurrentMode() == GAME_MODE::Normal) {
        Links().OpenRatePrompt(*player);
    } else {
        AskForInterstitial();
    }
}

} // namespace spritz
