/*
 * Keeps one process-wide record of whether the mixer is open and muted, and brings SDL audio and
 * SDL_mixer up and down around it. Open undoes its earlier steps when the device fails, so a later
 * call can try again.
 */
#include "engine/audio/AudioDevice.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {
namespace {

struct DeviceState {
    bool open = false;
    bool muted = false;
};

void ApplyMasterVolume(const DeviceState& s) {
    if (s.open) {
        Mix_MasterVolume(s.muted ? 0 : MIX_MAX_VOLUME);
    }
}

DeviceState& State() {
    static DeviceState state;
    return state;
}

} // namespace

bool AudioDevice::Open() {
    DeviceState& s = State();
    if (s.open) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No audio ({}): running silent", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("No audio device ({}): running silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    s.open = true;
    // A mute requested before the device opened takes effect here.
    ApplyMasterVolume(s);
    Log::Info("Audio on {}", SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "?");
    return true;
}

void AudioDevice::Close() {
    DeviceState& s = State();
    if (!s.open) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The mute flag is left alone, so it carries over to the next Open.
    s.open = false;
}

// The open flag stays set, so isOpen() remains true and clips destroyed later still take their
// chunk off the channels.
void AudioDevice::StopForExit() {
    if (!State().open) {
        return;
    }
    // The mixer's callback goes on mixing silence until the process ends; a
    // clip freed after this is taken out under the mixer's own lock.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

bool AudioDevice::isOpen() {
    return State().open;
}

void AudioDevice::SetMuted(bool muted) {
    DeviceState& s = State();
    // Stored even while the device is closed; ApplyMasterVolume does nothing then.
    s.muted = muted;
    ApplyMasterVolume(s);
}

bool AudioDevice::isMuted() {
    return State().muted;
}

} // namespace engine
