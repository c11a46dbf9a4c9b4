/*
 * A denied click starts a sideways swing that fades out. Deny stores the resting x and restarts
 * the timer, and Update then moves the object frame by frame. Settle puts x back, at the end or
 * when disabled midway.
 */
#include "game/ui/DeniedTap.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/services/SoundManager.hpp"

#include <cmath>
#include <numbers>

namespace spritz {

void DeniedTap::OnPointerClick(const engine::PointerEventData&) {
    if (!m_IsDenied || m_IsDenied()) {
        Deny();
    }
}

void DeniedTap::Deny() {
    engine::RectTransform& rect = engine::RectOf(gameObject());
    // A tap during a shake restarts it but keeps the stored x; reading the displaced position here
    // would shift the object a little with each such tap.
    if (!m_shaking) {
        m_restX = rect.anchoredPosition().x;
    }
    m_shaking = true;
    m_elapsed = 0.0f;
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && SoundManager::IsSoundOn()) {
        sound->PlayOneShot(m_Sound, m_SoundVolume);
    }
}

void DeniedTap::Update() {
    if (!m_shaking) {
        return;
    }
    // Popups may pause the game's clock: the shake runs on real time.
    m_elapsed += engine::Time::UnscaledDeltaTime();
    if (m_elapsed >= kShakeSeconds) {
        Settle();
        return;
    }
    const float t = m_elapsed / kShakeSeconds;
    // Three full sine periods, shrunk by 1 - t: at 0.09 s t is 0.25, the sine is -1 and the offset
    // is -14 * 0.75 = -10.5 units.
    const float swing = std::sin(t * static_cast<float>(kShakeSwings) * 2.0f * std::numbers::pi_v<float>);
    engine::RectTransform& rect = engine::RectOf(gameObject());
    rect.SetAnchoredPosition({m_restX + swing * kShakeUnits * (1.0f - t), rect.anchoredPosition().y});
}

void DeniedTap::OnDisable() {
    if (m_shaking) {
        Settle();
    }
}

void DeniedTap::Settle() {
    m_shaking = false;
    engine::RectTransform& rect = engine::RectOf(gameObject());
    rect.SetAnchoredPosition({m_restX, rect.anchoredPosition().y});
}

} // namespace spritz
