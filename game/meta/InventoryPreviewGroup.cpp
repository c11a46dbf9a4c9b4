#include "game/meta/InventoryPreviewGroup.hpp"

#include "engine/audio/AudioClip.hpp"
#include "game/services/SoundManager.hpp"

namespace spritz {

namespace {
constexpr float kSoundDelay = 0.5f;
} // namespace

void InventoryPreviewGroup::OnEnable() {
    if (SoundManager::IsSoundOn()) {
        StartCoroutine(CoPlaySFX(), "CoPlaySFX");
    }
}

engine::Co InventoryPreviewGroup::CoPlaySFX() {
    co_await engine::Wait::Seconds(kSoundDelay);
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) {
        co_return;
    }
    // Through the one source every effect plays on, so the music's and the
    // effects' settings and mix hold for it too.
    if (m_Clip) {
        sound->PlayOneShot(m_Clip, m_Volume);
    } else {
        sound->PlaySoundFx(SoundName::UnlockCollection);
    }
}

} // namespace spritz
