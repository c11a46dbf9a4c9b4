/*
 * Shows the state of a running level: caption, progress, key icons, cheers and the first-play
 * hint. Callers push in level, progress and cheers, while the key icons are read from the player
 * record. A UI pointer left null just leaves its part out. The hint's alpha has two writers:
 * LateUpdate until m_FadingTutorial is set, then CoHideTutorial. Nothing here clears that flag, so
 * a HUD object gets one fade at most.
 */
#include "game/ui/UIIngame.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Tweens.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/services/LocalizeText.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIPopup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace spritz {

namespace {

constexpr const char* kAction = "action";
constexpr const char* kIdle = "idle";
constexpr int kKeySlots = 3;

int KeyCount() {
    const PlayerInfo* player = CurrentPlayer();
    return player != nullptr ? player->m_Key : 0;
}

void Fire(engine::Animator* banner, const char* trigger) {
    if (banner != nullptr) {
        banner->SetTrigger(trigger);
    }
}

// Grows to 1.2 and back in 0.2 s.
void Pop(engine::RectTransform* element) {
    if (element == nullptr) {
        return;
    }
    engine::GameObject& object = element->gameObject();
    // The tween may outlive the object, so the callback holds it weakly and shrinks it back only
    // while it still exists.
    std::weak_ptr<engine::GameObject> weak = object.weak();
    engine::Tweens::Scale(object, engine::Vec3{1.2f, 1.2f, 1.0f}, 0.1f).OnComplete([weak] {
        if (auto live = weak.lock(); live && !live->isDestroyed()) {
            engine::Tweens::Scale(*live, engine::Vec3{1.0f}, 0.1f);
        }
    });
}

// The whole percentage of a share, truncated toward zero. A share that is
// not a number shows 0, and one far outside 0..1 cannot overflow the count.
int WholePercent(float share) {
    // Tested first: clamp would pass a NaN through, and converting that to int is undefined.
    if (std::isnan(share)) {
        return 0;
    }
    // Scaled in float, as the share was computed: 0.42f shows 42, not 41.
    constexpr double kLimit = 1.0e9;
    // Truncation keeps an unfinished level from reading 100%: 0.996 gives 99. The clamp comes
    // before the cast because a double outside int's range has no defined conversion.
    return static_cast<int>(std::clamp(std::trunc(static_cast<double>(share * 100.0f)), -kLimit, kLimit));
}

} // namespace

void UIIngame::Start() {
    if (m_Tutorial != nullptr) {
        // The hint shows only while the preference is 0, which is also how an unset one reads.
        m_Tutorial->gameObject().SetActive(engine::Prefs::GetInt("first_time", 0) == 0);
    }
}

void UIIngame::OnEnable() {
    // Hidden mid-fade (the sequence stops with the HUD): the hint would stay
    // half-faded for the rest of the run, as it never fades twice.
    if (m_FadingTutorial && m_Tutorial != nullptr && !IsRunning("CoHideTutorial")) {
        m_Tutorial->gameObject().SetActive(false);
    }
    Refresh();
}

void UIIngame::LateUpdate() {
    // The hint speaks to a player looking at the game: a popup over the HUD
    // hides it, or it would show through the dim under the popup's card.
    const PlayScene* host = PlayScene::Instance();
    // back() needs a non-empty list, and a fade in progress must not have its alpha overwritten
    // here.
    if (m_Tutorial == nullptr || m_FadingTutorial || host == nullptr || host->m_ListPopupOpening.empty()) {
        return;
    }
    // The HUD's own object is looked for in the popup list: it is on top when it is the last
    // entry. Tested every frame, so the hint returns once the popup above closes.
    const bool onTop = &host->m_ListPopupOpening.back()->gameObject() == &gameObject();
    m_Tutorial->SetAlpha(onTop ? 1.0f : 0.0f);
}

void UIIngame::Refresh() {
    Fire(m_Cool, kIdle);
    Fire(m_Great, kIdle);
    Fire(m_Perfect, kIdle);
    ShowKeys();
}

void UIIngame::ShowKeys() {
    const int keys = KeyCount();
    for (std::size_t i = 0; i < m_Keys.size(); ++i) {
        if (m_Keys[i] != nullptr) {
            m_Keys[i]->gameObject().SetActive(static_cast<int>(i) < keys);
        }
    }
}

void UIIngame::SetLevel(int level) {
    Refresh();
    if (m_TextLevel != nullptr) {
        m_TextLevel->SetText(TextOf("ID_LEVEL") + std::to_string(level));
    }
    if (m_TextProgress != nullptr) {
        m_TextProgress->SetText("0%");
    }
}

void UIIngame::SetProgress(float progress) {
    // Must come before the min below, which would hand a NaN on to the bar's fill.
    if (std::isnan(progress)) {
        engine::Log::Warning("UIIngame: progress is not a number; shown as 0");
        progress = 0.0f;
    }
    const float shown = std::min(progress, 1.0f);
    std::string text = std::to_string(WholePercent(shown)) + "%";
    if (shown >= 1.0f) {
        text = TextOf("ID_COMPLETED");
        if (GlobalConfig::isDebugPlayTime) {
            const GameManager* game = GameManager::Instance();
            text += " time:" + std::to_string(game != nullptr ? game->GetPlayTime() : 0) + "s";
        }
    }
    if (m_TextProgress != nullptr) {
        m_TextProgress->SetText(std::move(text));
    }
    if (m_ProgressBar != nullptr) {
        m_ProgressBar->SetFillAmount(shown);
    }
}

// The two cheers not chosen are sent to idle, so an earlier one does not stay up beside the new
// one.
void UIIngame::Cheering(int type) {
    if (type < 0 || type > 2) {
        return;
    }
    Fire(m_Cool, type == 0 ? kAction : kIdle);
    Fire(m_Great, type == 1 ? kAction : kIdle);
    Fire(m_Perfect, type == 2 ? kAction : kIdle);
}

// Call it before OnKeyCollected, while the count is still the index of the next empty icon. With
// 0, 1 or 2 keys the result is that icon; with 3 it is icon 1. Null when the row has no such icon.
engine::RectTransform* UIIngame::GetKeyPos() {
    const int keys = KeyCount();
    std::size_t index = 1; // a fourth key flies to the middle of the full row
    if (keys >= 0 && keys < kKeySlots) {
        index = static_cast<std::size_t>(keys);
    }
    return index < m_Keys.size() ? m_Keys[index] : nullptr;
}

void UIIngame::OnKeyCollected() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundFx(SoundName::Collect);
    }
    PlayerInfo* player = CurrentPlayer();
    if (player == nullptr) {
        engine::Log::Warning("UIIngame: a key arrived but there is no player record to keep it");
        return;
    }
    // Consuming -1 adds a key. The count is read back afterwards, so the icons follow what the
    // record holds.
    player->ConsumeKey(-1, "key");
    const int keys = player->m_Key;
    for (std::size_t i = 0; i < m_Keys.size(); ++i) {
        engine::RectTransform* key = m_Keys[i];
        if (key == nullptr) {
            continue;
        }
        if (static_cast<int>(i) >= keys) {
            key->gameObject().SetActive(false);
        } else if (!key->gameObject().activeSelf()) {
            Pop(key);
            Pop(i < m_BlackKeys.size() ? m_BlackKeys[i] : nullptr);
            key->gameObject().SetActive(true);
        }
    }
}

void UIIngame::SetHint(const std::string& textKey) {
    if (m_TutorialText != nullptr && m_TutorialText->m_TextID != textKey) {
        m_TutorialText->m_TextID = textKey;
        m_TutorialText->OnLanguageChange(); // before its first showing it takes the key when it starts
    }
}

void UIIngame::HideTutorial() {
    if (m_FadingTutorial) {
        return;
    }
    // Set even when the hint is not visible, so a later call cannot start a fade and LateUpdate
    // leaves the alpha alone.
    m_FadingTutorial = true;
    if (m_Tutorial == nullptr || !m_Tutorial->gameObject().activeInHierarchy()) {
        return;
    }
    // OnEnable looks the fade up by this same name to tell whether it was cut short.
    StartCoroutine(CoHideTutorial(), "CoHideTutorial");
}

engine::Co UIIngame::CoHideTutorial() {
    float alpha = 1.0f;
    m_Tutorial->SetAlpha(alpha);
    while (alpha > 0.0f) {
        co_await engine::Wait::EndOfFrame();
        // Alpha falls by 2 a second, so the fade takes about half a second at any frame rate.
        alpha -= 2.0f * engine::Time::DeltaTime();
        m_Tutorial->SetAlpha(alpha);
    }
    m_Tutorial->gameObject().SetActive(false);
}

} // namespace spritz
