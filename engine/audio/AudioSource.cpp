/*
 * Plays a main clip and one-shots on channels borrowed from the shared mixer. The source remembers
 * channel numbers, but the mixer hands a finished channel to whoever plays next, so the code
 * checks that a channel still holds its own chunk before halting it or changing its volume.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine {

int AudioSource::MixVolume(float scale) const {
    if (m_mute) {
        return 0;
    }
    // Volume 0.5 with scale 0.5 gives 0.25 * 128 = 32. The clamp keeps a scale above 1 from
    // exceeding the mixer's maximum.
    return static_cast<int>(std::lround(std::clamp(m_volume * scale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool AudioSource::Sounding(const Voice& voice) const {
    return AudioDevice::isOpen() && voice.channel >= 0 && voice.clip && Mix_Playing(voice.channel) != 0 &&
           Mix_GetChunk(voice.channel) == voice.clip->chunk();
}

void AudioSource::ForgetFinishedOneShots() {
    std::erase_if(m_oneShots, [this](const Voice& v) { return !Sounding(v); });
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == m_clip) {
        return;
    }
    if (m_playing && AudioDevice::isOpen() && m_channel >= 0 && m_clip &&
        Mix_GetChunk(m_channel) == m_clip->chunk()) {
        Mix_HaltChannel(m_channel);
    }
    m_playing = false;
    m_channel = -1;
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (!AudioDevice::isOpen()) {
        return;
    }
    if (m_channel >= 0 && isPlaying()) {
        Mix_Volume(m_channel, MixVolume(1.0f));
    }
    // Finished voices go first, or the loop could change the volume of another source's sound on a
    // reused channel.
    ForgetFinishedOneShots();
    for (const Voice& v : m_oneShots) {
        Mix_Volume(v.channel, MixVolume(v.scale));
    }
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    // Setting the unchanged volume again pushes the new mute state to the sounding channels.
    SetVolume(m_volume);
}

void AudioSource::Play() {
    if (!m_clip) {
        return;
    }
    Stop();
    m_playing = true;
    if (!AudioDevice::isOpen() || m_clip->isSilent()) {
        return;
    }
    m_channel = Mix_PlayChannel(-1, m_clip->chunk(), m_loop ? -1 : 0);
    if (m_channel < 0) {
        Log::Debug("No free sound channel for '{}'", m_clip->name());
        return;
    }
    // A channel keeps the volume of its last user, so it is set on each start.
    Mix_Volume(m_channel, MixVolume(1.0f));
}

void AudioSource::Stop() {
    if (AudioDevice::isOpen()) {
        if (m_channel >= 0 && m_clip && Sounding({m_channel, m_clip, 1.0f})) {
            Mix_HaltChannel(m_channel);
        }
        for (const Voice& v : m_oneShots) {
            if (Sounding(v)) {
                Mix_HaltChannel(v.channel);
            }
        }
    }
    m_oneShots.clear();
    m_playing = false;
    m_channel = -1;
}

bool AudioSource::isPlaying() const {
    if (!m_playing || !m_clip) {
        return false;
    }
    if (!AudioDevice::isOpen() || m_clip->isSilent()) {
        // In silence only a looping clip is known to be still going.
        return m_loop;
    }
    return m_loop || Sounding({m_channel, m_clip, 1.0f});
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || clip->isSilent() || !AudioDevice::isOpen()) {
        return;
    }
    ForgetFinishedOneShots();
    const int channel = Mix_PlayChannel(-1, clip->chunk(), 0);
    if (channel < 0) {
        Log::Debug("No free sound channel for '{}'", clip->name());
        return;
    }
    Mix_Volume(channel, MixVolume(volumeScale));
    // The voice shares ownership of the clip, because the mixer holds only a bare chunk pointer.
    m_oneShots.push_back({channel, clip, volumeScale});
}

} // namespace engine
