#include "game/meta/InventoryPreviewGroup.hpp"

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
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundFx(SoundName::UnlockCollection);
    }
}

} // namespace spritz
