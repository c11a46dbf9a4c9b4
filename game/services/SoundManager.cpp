/*
 * Plays looping music and one-shot effects through a single audio source, and keeps the on/off
 * settings in the preferences. Each query reads the store afresh, so a switch takes effect at the
 * next check without a cached flag. Source() finds the audio source on first need, and the playing
 * and stopping methods go through it, doing nothing when it is null.
 */
#include "game/services/SoundManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Vibrator.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/KeyString.hpp"

#include <string_view>

namespace spritz {
namespace {

constexpr int kOn = 1;
constexpr int kOff = 0;

// Only a stored 1 is on; a setting never stored is on.
bool IsOn(std::string_view key) {
    return engine::Prefs::GetInt(key, kOn) == kOn;
}

void Store(std::string_view key, bool on) {
    engine::Prefs::SetInt(key, on ? kOn : kOff);
}

} // namespace

// Only a found source is cached: while there is none, each call searches again. The isDestroyed
// check comes before gameObject() is used.
engine::AudioSource* SoundManager::Source() {
    // Effects asked for by other components' Start, before this one's, still play.
    if (source == nullptr && !isDestroyed()) {
        source = gameObject().GetComponent<engine::AudioSource>();
    }
    return source;
}

void SoundManager::Start() {
    if (Source() == nullptr) {
        engine::Log::Warning("sound: '{}' has no audio source; music and effects stay silent",
                             gameObject().name());
    }
    if (IsMusicOn()) {
        PlayBGMusic();
    } else {
        // The source is shared, so this also cuts off effects played before this Start.
        StopBGMusic();
    }
}

void SoundManager::PlaySoundFx(SoundName sn) {
    if (!IsSoundOn()) {
        return;
    }
    if (const SoundModel* entry = GetClip(sn)) {
        PlayOneShot(entry->clip, entry->volume);
    }
}

// Does not consult the sound setting; PlaySoundFx does that before it calls this, and a direct
// call plays even with effects off.
void SoundManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (engine::AudioSource* output = Source(); output != nullptr && clip != nullptr) {
        output->PlayOneShot(clip, volume);
    }
}

// The result points into m_ListSound, so it must not be kept across a change to that list.
const SoundModel* SoundManager::GetClip(SoundName name) const {
    for (const SoundModel& entry : m_ListSound) {
        if (entry.soundName == name) {
            return entry.clip != nullptr ? &entry : nullptr;
        }
    }
    return nullptr;
}

// Does not check the music setting: Start does so first, and OnMusic stores it as on before
// calling.
void SoundManager::PlayBGMusic() {
    engine::AudioSource* output = Source();
    if (output == nullptr || m_BGMusic == nullptr) {
        return;
    }
    output->SetClip(m_BGMusic);
    output->SetLoop(true);
    output->Play();
}

void SoundManager::StopBGMusic() {
    StopAllSound();
}

void SoundManager::StopAllSound() {
    if (engine::AudioSource* output = Source()) {
        output->Stop();
    }
}

bool SoundManager::IsSoundOn() {
    return IsOn(KeyString::KEY_SETTING_SOUND);
}

bool SoundManager::IsMusicOn() {
    return IsOn(KeyString::KEY_SETTING_MUSIC);
}

bool SoundManager::IsVibrateOn() {
    return IsOn(KeyString::KEY_SETTING_VIBRATE);
}

void SoundManager::OnSound() {
    Store(KeyString::KEY_SETTING_SOUND, true);
}

void SoundManager::OffSound() {
    Store(KeyString::KEY_SETTING_SOUND, false);
    StopAllSound();
}

void SoundManager::OnMusic() {
    Store(KeyString::KEY_SETTING_MUSIC, true);
    PlayBGMusic();
}

void SoundManager::OffMusic() {
    Store(KeyString::KEY_SETTING_MUSIC, false);
    // Stopping the shared source also ends effects still sounding, though the sound setting stays
    // as it was.
    StopBGMusic();
}

void SoundManager::OnVibrate() {
    Store(KeyString::KEY_SETTING_VIBRATE, true);
}

void SoundManager::OffVibrate() {
    Store(KeyString::KEY_SETTING_VIBRATE, false);
}

void SoundManager::SoundClick(engine::Image* img) {
    if (IsSoundOn()) {
        OffSound();
        SetSprite(kSpriteSoundOff, img);
    } else {
        OnSound();
        SetSprite(kSpriteSoundOn, img);
    }
}

void SoundManager::MusicClick(engine::Image* img) {
    // The stored setting picks the branch, not whether music is playing at the moment.
    if (IsMusicOn()) {
        OffMusic();
        SetSprite(kSpriteMusicOff, img);
    } else {
        OnMusic();
        SetSprite(kSpriteMusicOn, img);
    }
}

void SoundManager::SetSprite(int type, engine::Image* img) {
    if (img == nullptr) {
        return;
    }
    switch (type) {
    case kSpriteSoundOn:
        img->SetSprite(SoundOn);
        break;
    case kSpriteSoundOff:
        img->SetSprite(SoundOff);
        break;
    case kSpriteMusicOn:
        img->SetSprite(MusicOn);
        break;
    case kSpriteMusicOff:
        img->SetSprite(MusicOff);
        break;
    default:
        break;
    }
}

void SoundManager::Vibrate() {
    if (IsVibrateOn()) {
        engine::Vibrator::VibrateDefault();
    }
}

} // namespace spritz
