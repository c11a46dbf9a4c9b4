#pragma once

#include "engine/audio/AudioClip.hpp"
#include "tests/support/TempPath.hpp"

#include <SDL_mixer.h>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace spritz::testing {

// A clip of a quiet tone, written as a mono 16-bit WAV in the test's scratch
// folder and loaded. Long enough to be still sounding when a test looks.
inline std::shared_ptr<engine::AudioClip> ToneClip(const std::string& name, float seconds = 2.0f) {
    const auto file = ::test_support::TempPath(name + ".wav");
    constexpr std::uint32_t kRate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::ofstream out(file, std::ios::binary);
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
        }
    };
    out << "RIFF";
    put(36 + samples * 2, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out << "data";
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(2000.0 * std::sin(i * 0.05))), 2);
    }
    out.close();
    return engine::AudioClip::Load(file);
}

// Channels of the mixer sounding `clip` now, and the volume of the last one.
struct Sounding {
    int channels = 0;
    int volume = -1;
};
inline Sounding SoundingOf(const engine::AudioClip& clip) {
    Sounding found;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == clip.chunk()) {
            ++found.channels;
            found.volume = Mix_Volume(channel, -1);
        }
    }
    return found;
}

} // namespace spritz::testing
