#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/flow/Behaviour.hpp"
#include "game/core/Singleton.hpp"
#include "game/services/SoundModel.hpp"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class Image;
struct Sprite;
} // namespace engine

namespace spritz {

// Background music, sound effects and the three stored settings (music,
// sound effects, vibration: 1 is on, anything else off, 1 when never set).
// Music and effects share one audio source, so stopping it silences both.
class SoundManager : public engine::Behaviour, public Singleton<SoundManager> {
  public:
    // Icon codes of SetSprite.
    static constexpr int kSpriteSoundOn = 1;
    static constexpr int kSpriteSoundOff = 2;
    static constexpr int kSpriteMusicOn = 3;
    static constexpr int kSpriteMusicOff = 4;

    // Taken from this object when the component starts (or when an effect
    // is asked for before that).
    engine::AudioSource* source = nullptr;
    std::shared_ptr<engine::AudioClip> m_BGMusic;
    std::vector<SoundModel> m_ListSound;
    std::shared_ptr<const engine::Sprite> SoundOn;
    std::shared_ptr<const engine::Sprite> SoundOff;
    std::shared_ptr<const engine::Sprite> MusicOn;
    std::shared_ptr<const engine::Sprite> MusicOff;

    // Plays effect `sn` once when sound effects are on.
    void PlaySoundFx(SoundName sn);
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f);
    // The first entry named `name`; null when there is none or that first
    // entry has no clip (a later entry of the same name is never used).
    const SoundModel* GetClip(SoundName name) const;

    // Music from the start, looping. Gameplay's StopBGMusic keeps it silent
    // until the next PlayBGMusic.
    void PlayBGMusic();
    void StopBGMusic();
    // Stops the source: the music and every effect still sounding.
    void StopAllSound();

    // The stored settings; static so that code without a sound manager in
    // its scene reads the same rule.
    static bool IsSoundOn();
    static bool IsMusicOn();
    static bool IsVibrateOn();

    // Switching sound effects off stops the music too (they share the
    // source) while the music setting stays on; switching them on again does
    // not restart it.
    void OnSound();
    void OffSound();
    void OnMusic();
    void OffMusic();
    void OnVibrate();
    void OffVibrate();

    // The generic sound and music buttons: toggle the setting and show its
    // new icon on `img`.
    void SoundClick(engine::Image* img);
    void MusicClick(engine::Image* img);
    // Puts icon `type` (kSpriteSoundOn..kSpriteMusicOff) on `img`; any other
    // code leaves it as it is.
    void SetSprite(int type, engine::Image* img);

    // One default device vibration when vibration is on.
    void Vibrate();

  protected:
    void Start() override;

  private:
    engine::AudioSource* Source();
};

} // namespace spritz
