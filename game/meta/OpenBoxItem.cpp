/*
 * Runs one chest box from closed to prize card. Refresh loads a prize and resets the box, and
 * Appear puts it back in its idle. A tap reaches OnOpen, which settles prize and key first and
 * then passes to OnOpenCompleted, whose coroutine coOpen times the sound, the fade and the closing
 * call to the chest. The flag `opened` ties these together: it turns away a second tap and stops a
 * late CoAppear from resetting a bursting box.
 */
#include "game/meta/OpenBoxItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/PopupOpenBox.hpp"
#include "game/services/SoundManager.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace spritz {

namespace {
constexpr float kBreakDelay = 0.267f;
constexpr float kFadeDelay = 0.3f;
constexpr float kPrizeDelay = 0.4f;
constexpr float kFadeSpeed = 3.0f; // alpha per second

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}
} // namespace

void OpenBoxItem::Refresh(PRIZE_TYPE type, int amount) {
    m_Prize = type;
    m_Amount = amount;
    opened = false;
    if (m_Button != nullptr) {
        m_Button->SetInteractable(true);
    }
    SetActive(m_Halo, false);
    // A finished fade leaves this object switched off, so it must come on again before the idle
    // can show.
    if (m_Anim != nullptr) {
        m_Anim->gameObject().SetActive(true);
    }
    SetActive(m_Card, false);
    Appear();
}

void OpenBoxItem::OnEnable() {
    Appear();
}

void OpenBoxItem::Appear() {
    // A box refreshed while hidden loses nothing, because OnEnable calls Appear again once it is
    // shown.
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(CoAppear(), "CoAppear");
    }
}

engine::Co OpenBoxItem::CoAppear() {
    co_await engine::Wait::EndOfFrame();
    // Checked after the wait, so a box opened earlier in the same frame keeps its opening
    // animation.
    if (m_Anim == nullptr || opened) {
        co_return;
    }
    m_Anim->ClearTracks();
    m_Anim->SetToSetupPose();
    // Undoes the zero alpha left by CodeFadeOutBox.
    m_Anim->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    m_Anim->SetAnimation(0, kIdle, true);
}

void OpenBoxItem::OnOpen() {
    PlayerInfo* player = CurrentPlayer();
    // These checks come before any change, so a tap without a key leaves the box closed and ready
    // for a later one.
    if (opened || player == nullptr || player->m_Key <= 0 || m_Chest == nullptr) {
        return;
    }
    opened = true;
    if (m_Button != nullptr) {
        m_Button->SetInteractable(false);
    }
    const bool tool = m_Prize == PRIZE_TYPE::TOOL;
    if (m_Icon != nullptr) {
        m_Icon->SetSprite(m_Chest->PrizeSprite(m_Prize));
    }
    if (!tool && m_TextAmount != nullptr) {
        m_TextAmount->SetText(fmt::format("x{}", m_Amount));
    }
    SetActive(m_Money, !tool);
    SetActive(m_Gun, tool);
    // The prize is stored with the key, before any animation: a run that
    // ends in between loses neither.
    m_Chest->GrantPrize(m_Id);
    player->ConsumeKey(1, "chest");
    m_Chest->RefreshKey();
    SetActive(m_Card, true);
    OnOpenCompleted();
}

void OpenBoxItem::OnOpenCompleted() {
    StopCoroutine("CoAppear");
    if (m_Anim != nullptr) {
        m_Anim->SetAnimation(0, kOpen, false);
        m_Anim->AddAnimation(0, kOpened, true, 0.0f);
    }
    StartCoroutine(coOpen(), "coOpen");
}

engine::Co OpenBoxItem::coOpen() {
    co_await engine::Wait::Seconds(kBreakDelay);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundFx(SoundName::Break);
    }
    co_await engine::Wait::Seconds(kFadeDelay);
    StartCoroutine(CodeFadeOutBox(), "CodeFadeOutBox");
    co_await engine::Wait::Seconds(kPrizeDelay);
    if (m_Prize == PRIZE_TYPE::TOOL) {
        SetActive(m_Halo, true);
    }
    if (m_Chest != nullptr) {
        m_Chest->OnOpen(m_Id);
    }
}

engine::Co OpenBoxItem::CodeFadeOutBox() {
    float t = 1.0f;
    while (t > 0.0f) {
        // At 60 frames a second each step takes 0.05, so the fade needs about 20 frames. The clamp
        // keeps a long frame from giving a negative alpha.
        t = std::max(t - kFadeSpeed * engine::Time::DeltaTime(), 0.0f);
        if (m_Anim != nullptr) {
            m_Anim->SetColor(engine::Color{1.0f, 1.0f, 1.0f, t});
        }
        co_await engine::Wait::NextFrame();
    }
    if (m_Anim != nullptr) {
        m_Anim->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        m_Anim->gameObject().SetActive(false);
    }
}

} // namespace spritz
