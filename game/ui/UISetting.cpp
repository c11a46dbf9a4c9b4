/*
 * Flips the sound and vibration settings held by SoundManager and keeps the two icons in step with
 * them.
 */
#include "game/ui/UISetting.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "game/services/SoundManager.hpp"

namespace spritz {

void UISetting::OnEnable() {
    // Read again at each enable, since the settings may have changed meanwhile; the getters are
    // static and need no instance.
    Show(m_ImageSound, SoundManager::IsSoundOn() ? SoundOn : SoundOff);
    Show(m_ImageVibrate, SoundManager::IsVibrateOn() ? VibrateOn : VibrateOff);
}

void UISetting::OnSound() {
    SoundManager* sound = SoundManager::Instance();
    // Leaves before the icon is touched, so it cannot show a state that was not set.
    if (sound == nullptr) {
        engine::Log::Warning("UISetting: no sound manager; the sound setting stays as it is");
        return;
    }
    if (SoundManager::IsSoundOn()) {
        Show(m_ImageSound, SoundOff);
        sound->OffSound();
    } else {
        Show(m_ImageSound, SoundOn);
        sound->OnSound();
    }
}

void UISetting::OnVibrate() {
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) {
        engine::Log::Warning("UISetting: no sound manager; the vibration setting stays as it is");
        return;
    }
    if (SoundManager::IsVibrateOn()) {
        Show(m_ImageVibrate, VibrateOff);
        sound->OffVibrate();
    } else {
        Show(m_ImageVibrate, VibrateOn);
        sound->OnVibrate();
    }
}

void UISetting::Show(engine::Image* image, const std::shared_ptr<const engine::Sprite>& sprite) const {
    if (image == nullptr) {
        return;
    }
    image->SetSprite(sprite);
    // Has to follow SetSprite, because the size is taken from the sprite now shown.
    image->SetNativeSize();
}

} // namespace spritz
