/*
 * Turns calls repeated every frame into a steady or fading sound, and press and release into a
 * scale animation of the aim circle. On() restarts the fade from full volume, so frequent calls
 * keep it loud, while Off() lets one fade run out. The fading flag links the two, and both go
 * through the mute check first.
 */
#include "game/gameplay/WaterSpray.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/services/SoundManager.hpp"

#include <algorithm>

namespace spritz {

namespace {

// Speeds of the timed sequences, in units of t per second.
constexpr float kFadeSpeed = 3.0f;
constexpr float kShowSpeed = 0.25f;
constexpr float kHideSpeed = 9.0f;
constexpr float kShowFrom = 0.85f;
constexpr float kHideAt = 0.7f;

} // namespace

void WaterSpray::SetVolume(float volume) {
    // The clamp catches a fade's last step, which can fall below zero: 0.02 - 0.05 becomes 0.
    if (m_Audio != nullptr) {
        m_Audio->SetVolume(std::max(volume, 0.0f));
    }
}

void WaterSpray::ShowAim() {
    // Both sequences write the same scale, and a leftover hide would switch the circle off again
    // after it was shown.
    StopCoroutine(kShowAim);
    StopCoroutine(kHideAim);
    StartCoroutine(CoShowAim(), kShowAim);
}

void WaterSpray::HideAim() {
    StopCoroutine(kShowAim);
    StopCoroutine(kHideAim);
    StartCoroutine(CoHideAim(), kHideAim);
}

bool WaterSpray::SilenceWhileSoundIsOff() {
    if (SoundManager::IsSoundOn()) {
        return false;
    }
    // A fade left running would raise the volume again at the end of the
    // frame; with nothing sounding there is nothing left to fade either.
    StopCoroutine(kFadeOut);
    // Counts as already faded, so once sound is back Off() stays idle until the next On().
    fading = true;
    SetVolume(0.0f);
    return true;
}

void WaterSpray::On() {
    if (SilenceWhileSoundIsOff()) {
        return;
    }
    fading = false;
    SetVolume(1.0f);
    StopCoroutine(kFadeOut);
    StartCoroutine(CoFadeOut(), kFadeOut);
}

void WaterSpray::Off() {
    if (SilenceWhileSoundIsOff()) {
        return;
    }
    // Without this check, a call in every idle frame would keep starting new fades from full
    // volume.
    if (fading) {
        return;
    }
    StartCoroutine(CoFadeOut(), kFadeOut);
    fading = true;
}

engine::Co WaterSpray::CoFadeOut() {
    float t = 1.0f;
    do {
        t -= kFadeSpeed * engine::Time::DeltaTime();
        SetVolume(t);
        co_await engine::Wait::EndOfFrame();
    } while (t > 0.0f);
    SetVolume(0.0f);
}

engine::Co WaterSpray::CoShowAim() {
    if (m_AimCircle == nullptr) {
        co_return;
    }
    // The first scale is set before the first wait, so the size left by the last hide does not
    // show.
    m_AimCircle->SetActive(true);
    float t = kShowFrom;
    do {
        t += kShowSpeed * engine::Time::DeltaTime();
        m_AimCircle->transform().SetLocalScale(engine::Vec3(t));
        co_await engine::Wait::EndOfFrame();
    } while (t < 1.0f);
    // The last step may overshoot 1, so the scale is pinned to exactly full size.
    m_AimCircle->transform().SetLocalScale(engine::Vec3(1.0f));
}

engine::Co WaterSpray::CoHideAim() {
    if (m_AimCircle == nullptr) {
        co_return;
    }
    float t = 1.0f;
    do {
        t -= kHideSpeed * engine::Time::DeltaTime();
        m_AimCircle->transform().SetLocalScale(engine::Vec3(t));
        co_await engine::Wait::EndOfFrame();
    } while (t > kHideAt);
    m_AimCircle->SetActive(false);
}

} // namespace spritz
