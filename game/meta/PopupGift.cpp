/*
 * Runs the surprise gift from its drop to the move to the next level. OnEnable resets it through
 * Appear, OnOpen asks for a rewarded video, and the reward comes back through TakeReward to
 * OnOpenCompleted, which stores the prize before coOpen reveals it. m_Opened limits each showing
 * to one prize and decides what OnClose brings up. VideoPending holds back both the close timer
 * and OnClose, so the gift stays while a reward may still come.
 */
#include "game/meta/PopupGift.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/flow/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/RatePrompt.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/MoneyCollect.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIAccess.hpp"

#include <algorithm>
#include <cstddef>

namespace spritz {

namespace {

constexpr int kToolOneIn = 4;

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void PlaySound(SoundName name) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundFx(name);
    }
}

} // namespace

// Shop tools count only when the box list is empty. With box tools {9, 12} the result is tool 9
// for certain. With {12, 15} it is money three times in four, otherwise one of the two with equal
// chance. With both lists empty it is money.
GiftPrize PopupGift::DrawPrize(const std::vector<int>& lockedBoxTools,
                               const std::vector<int>& lockedShopTools) {
    const std::vector<int>& candidates = lockedBoxTools.empty() ? lockedShopTools : lockedBoxTools;
    if (std::find(candidates.begin(), candidates.end(), kFirstBoxTool) != candidates.end()) {
        return {PRIZE_TYPE::TOOL, kFirstBoxTool};
    }
    // The upper bound of Range is exclusive, so this draws 0 to 3 and only 0 leads to a tool. An
    // empty list must also end here, since the index draw below needs at least one candidate.
    if (engine::Random::Range(0, kToolOneIn) != 0 || candidates.empty()) {
        return {PRIZE_TYPE::MONEY, -1};
    }
    const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
    return {PRIZE_TYPE::TOOL, candidates[static_cast<std::size_t>(pick)]};
}

bool PopupGift::VideoPending() {
    const AdmobController* ads = AdmobController::Instance();
    // Without an ad controller nothing can be pending, so the close button still comes and the
    // gift can be left.
    return ads != nullptr && ads->isRewardRequestPending();
}

void PopupGift::OnEnable() {
    m_Opened = false;
    Appear();
}

// Hides everything that belongs to a later stage. coAppear brings the open button, CoShowClose the
// close button, and coOpen the card with its caption.
void PopupGift::Appear() {
    SetActive(m_ButtonOpen, false);
    SetActive(m_ButtonClose, false);
    SetActive(m_Card, false);
    if (m_PrizeCaption != nullptr) {
        m_PrizeCaption->gameObject().SetActive(false);
    }
    for (engine::GameObject* coin : m_Coins) {
        SetActive(coin, false);
    }
    ShowText(m_TextClose, "ID_LOSE_IT");
    StartCoroutine(coAppear(), "coAppear");
    // Drops a count left from an earlier call, so the wait for the close button starts from zero.
    StopCoroutine("CoShowClose");
    StartCoroutine(CoShowClose(), "CoShowClose");
}

engine::Co PopupGift::coAppear() {
    co_await engine::Wait::EndOfFrame();
    if (m_Anim != nullptr) {
        m_Anim->ClearTracks();
        m_Anim->SetToSetupPose();
        m_Anim->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        m_Anim->SetAnimation(0, "fall down", false);
        m_Anim->AddAnimation(0, "idle3", true, 0.0f);
    }
    // Counted from the start of the drop, because queuing animations does not wait for them to
    // play.
    co_await engine::Wait::Seconds(kOpenButtonSeconds);
    SetActive(m_ButtonOpen, true);
}

engine::Co PopupGift::CoShowClose() {
    // Time with a video on its way does not count: the close button must not
    // come, and the gift must not go, while a reward may still arrive.
    float waited = 0.0f;
    while (waited < kCloseButtonSeconds) {
        co_await engine::Wait::NextFrame();
        // If a video is asked for after 1 s and stays pending for 30 s, the button still needs
        // another 1.8 s once it is answered.
        if (!VideoPending()) {
            waited += engine::Time::DeltaTime();
        }
    }
    SetActive(m_ButtonClose, true);
}

void PopupGift::OnOpen() {
    if (AdmobController* ads = AdmobController::Instance()) {
        ads->ShowRewardVideo(RewardVideoType::SURPRISE_BOX,
                             std::static_pointer_cast<PopupGift>(shared_from_this()));
    }
}

bool PopupGift::CanTakeReward(RewardVideoType type) const {
    const PlayScene* playScene = PlayScene::Instance();
    // TakeReward ignores the type it is given, so a reward of another kind, or one for a gift
    // already opened or closed, has to be refused here.
    return type == RewardVideoType::SURPRISE_BOX && !m_Opened && playScene != nullptr &&
           playScene->IsOpen(PopupName::PopupGift);
}

void PopupGift::TakeReward(RewardVideoType) {
    OnOpenCompleted();
}

void PopupGift::OnOpenCompleted() {
    // One prize per gift, however often the reward is reported.
    if (m_Opened) {
        return;
    }
    m_Opened = true;
    PlayerInfo* player = CurrentPlayer();
    // The draw reads the locked lists, so it must come before UnlockTool changes them. Without a
    // player the default prize applies: the reveal runs as money, but nothing is credited.
    m_Prize =
        player != nullptr ? DrawPrize(player->GetLockedBoxTools(), player->GetLockedTools()) : GiftPrize{};
    m_PizeType = m_Prize.type;
    // The prize is stored before the box opens: a run cut short during the
    // reveal keeps it. Money too is credited now; its coins are the show.
    if (player != nullptr) {
        if (m_Prize.type == PRIZE_TYPE::TOOL) {
            player->UnlockTool(m_Prize.tool, "gift");
            player->EquipTool(m_Prize.tool);
        } else {
            // Consuming a negative amount adds it to the player's money.
            player->ConsumeMoney(-GlobalConfig::REWARD_DAILY, "gift");
        }
    }
    const bool tool = m_Prize.type == PRIZE_TYPE::TOOL;
    // A tool id without an entry in the list leaves the picture as it was; the tool itself is
    // already unlocked and equipped.
    if (tool && m_Gun != nullptr && m_Prize.tool >= 0 &&
        static_cast<std::size_t>(m_Prize.tool) < m_ItemSprites.size()) {
        m_Gun->SetSprite(m_ItemSprites[static_cast<std::size_t>(m_Prize.tool)]);
    }
    if (m_Gun != nullptr) {
        m_Gun->gameObject().SetActive(tool);
    }
    SetActive(m_Money, !tool);
    if (m_PrizeCaption != nullptr) {
        m_PrizeCaption->SetText(TextOf(tool ? "ID_NEW_TOOL" : "ID_BONUS_COINS"));
    }
    if (m_Anim != nullptr) {
        m_Anim->SetAnimation(0, "open phase1", false);
        m_Anim->AddAnimation(0, "idle2", true, 0.0f);
    }
    SetActive(m_ButtonOpen, false);
    // Left running, the timer could bring the close button up in the middle of the reveal. coOpen
    // shows it at the end instead, about 2.07 s after the reward (0.267 + 0.3 + 1.5).
    StopCoroutine("CoShowClose");
    SetActive(m_ButtonClose, false);
    ShowText(m_TextClose, "ID_THANK_YOU");
    StartCoroutine(coOpen(), "coOpen");
}

engine::Co PopupGift::coOpen() {
    SetActive(m_Card, true);
    if (m_PrizeCaption != nullptr) {
        m_PrizeCaption->gameObject().SetActive(true);
    }
    co_await engine::Wait::Seconds(kBreakSeconds);
    PlaySound(SoundName::Break);
    co_await engine::Wait::Seconds(kPrizeSoundSeconds);
    if (m_Prize.type == PRIZE_TYPE::TOOL) {
        PlaySound(SoundName::UnlockCollection);
    } else {
        // Only the coin flight starts here; the amount was credited in OnOpenCompleted and must
        // not be added again.
        CollectMoney(GlobalConfig::REWARD_DAILY);
    }
    co_await engine::Wait::Seconds(kCloseAfterPrizeSeconds);
    SetActive(m_ButtonClose, true);
}

void PopupGift::CollectMoney(int money) {
    // Whole-number division: a remainder smaller than one coin's value flies no coin.
    StartCoroutine(CoFlyMoney(money / MoneyCollect::kValue), "CoFlyMoney");
}

engine::Co PopupGift::CoFlyMoney(int coins) {
    if (m_Money == nullptr || m_ImageMoney == nullptr) {
        co_return;
    }
    engine::Transform& self = transform();
    // Both ends are taken relative to this popup because the coins are placed and moved by local
    // position.
    const engine::Vec3 from = PositionIn(self, m_Money->transform());
    const engine::Vec3 to = PositionIn(self, m_ImageMoney->transform());
    // The list caps the show, not the prize: with 8 coin objects, a call for 20 flies 8.
    const int shown = std::min(coins, static_cast<int>(m_Coins.size()));
    for (int i = 0; i < shown; ++i) {
        engine::GameObject* coin = m_Coins[static_cast<std::size_t>(i)];
        if (coin == nullptr) {
            continue;
        }
        coin->SetActive(true);
        coin->transform().SetLocalPosition(from);
        coin->transform().SetLocalScale(engine::Vec3{1.0f});
        engine::Tweens::MoveSplineLocal(*coin, MoneyCollect::FlightPath(from, to, i, false),
                                        MoneyCollect::kFlightSeconds)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([coin] {
                // Runs when this coin lands, so sound and icon pulse follow each arrival while
                // later coins are still in the air.
                coin->SetActive(false);
                PlaySound(SoundName::Collect);
                PulseMoneyIcon();
            });
        // Staggers the launches: the tenth coin leaves about 0.27 s after the first. An empty slot
        // is skipped without this wait.
        co_await engine::Wait::Seconds(0.03f);
    }
}

void PopupGift::OnClose() {
    // A reward on its way still finds the gift it was asked for.
    if (VideoPending()) {
        return;
    }
    ClosePopup(PopupName::PopupGift);
    // An opened gift never asks for an interstitial here, even when no rate prompt is due.
    if (m_Opened) {
        PlayerInfo* player = CurrentPlayer();
        if (player != nullptr && player->m_PlayerLevel >= GlobalConfig::LEVEL_RATE && IsRatePromptPending()) {
            OpenRatePrompt(*player);
        }
    } else {
        AskForInterstitial();
    }
    // Both branches end here, after the rate check has read the player's level. The early return
    // above skips it, so a pending video also holds back the next level.
    AdvanceLevel();
}

} // namespace spritz
