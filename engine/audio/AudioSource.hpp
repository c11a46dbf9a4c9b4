#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

#include <memory>
#include <vector>

namespace engine {

// Plays its clip (looping or once) and any number of overlapping one-shots.
// Stop() ends the clip and every one-shot this source started. Silent,
// without errors, when there is no audio device.
class AudioSource : public Component {
  public:
    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // Changing the clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float volume() const { return m_volume; }
    // 0..1, applied at once to what this source is playing.
    void SetVolume(float volume);
    bool mute() const { return m_mute; }
    void SetMute(bool mute);

    // Starts the clip from the beginning.
    void Play();
    void Stop();
    // The clip is playing (a looping clip until Stop, even in silence).
    bool isPlaying() const;
    // Plays `clip` once over whatever is playing, at volume() * volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

  protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

  private:
    struct Voice {
        int channel;
        std::shared_ptr<AudioClip> clip; // kept alive while it sounds
        float scale;
    };

    int MixVolume(float scale) const;
    bool Sounding(const Voice& voice) const;
    void ForgetFinishedOneShots();

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    bool m_mute = false;
    bool m_playing = false;
    int m_channel = -1;
    std::vector<Voice> m_oneShots;
};

} // namespace engine
