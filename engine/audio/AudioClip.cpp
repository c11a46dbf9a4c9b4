/*
 * Loads a sound file into a mixer chunk that the clip owns and frees. Load either returns null, a
 * silent clip without a chunk when the device is closed, or a decoded one, so the device must be
 * opened before clips that should be heard.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"

#include <SDL_mixer.h>
#include <system_error>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Warning("Sound {} not found", file.string());
        return nullptr;
    }
    const std::string name = file.stem().string();
    // The file is not decoded on this path, so a corrupt one goes unnoticed here.
    if (!AudioDevice::isOpen()) {
        return std::shared_ptr<AudioClip>(new AudioClip(name, nullptr));
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
        Log::Warning("Sound {} cannot be decoded: {}", file.string(), Mix_GetError());
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(name, chunk));
}

AudioClip::~AudioClip() {
    if (m_chunk == nullptr) {
        return;
    }
    if (AudioDevice::isOpen()) {
        // A channel still playing this chunk must let go of it first.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_GetChunk(channel) == m_chunk) {
                Mix_HaltChannel(channel);
            }
        }
    }
    Mix_FreeChunk(m_chunk);
}

float AudioClip::length() const {
    if (m_chunk == nullptr) {
        return 0.0f;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 while no device is open.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency == 0 || channels == 0) {
        return 0.0f;
    }
    const int bytesPerSample = static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
    // At 44100 Hz, stereo, 16 bits, a second takes 44100 * 2 * 2 = 176400 bytes, so 352800 bytes
    // last 2 seconds.
    return static_cast<float>(m_chunk->alen) / static_cast<float>(frequency * channels * bytesPerSample);
}

} // namespace engine
