/*
 * Decodes the shipped sound clips to plain samples and measures them: length, loudness, and for
 * loops the jump where the end meets the start. The suite's setup opens the mixer in one fixed
 * format, and the decoder depends on that format when it reads the raw bytes. The effects, display
 * sounds and loops share one loudness target and differ in the lengths allowed.
 */
#include "content/Catalog.hpp"
#include "engine/assets/Resources.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace spritz::content {
namespace {

constexpr int kRate = 44100;
constexpr double kLoudnessDb = -18.0;

// Opens the mixer once on SDL's dummy driver, mono 16-bit, so every decoded
// clip arrives as plain samples at one rate.
class Clips : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Must come before SDL_Init, which reads it. The final 0 keeps a driver already chosen in
        // the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::vector<double> Decode(std::string_view name) {
        static const engine::Resources resources(SPRITZ_TEST_CONTENT_DIR);
        const auto path = resources.PathOf(name);
        // An unknown name gives no samples and no message here; the callers' checks on the sample
        // count report it by name.
        if (!path) {
            return {};
        }
        // SDL_mixer converts to the format the device was opened with, which is what makes the
        // cast to 16-bit samples below valid. The length is in bytes: 88200 of them are 44100
        // samples, one second.
        std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(path->string().c_str()),
                                                                   Mix_FreeChunk);
        if (!chunk) {
            ADD_FAILURE() << name << ": " << Mix_GetError();
            return {};
        }
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        std::vector<double> out(chunk->alen / sizeof(Sint16));
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = samples[i] / 32768.0;
        }
        return out;
    }

    // Loudness as the build measures it: RMS over the 50 ms blocks within
    // 20 dB of the loudest one.
    static double GatedLoudnessDb(const std::vector<double>& samples) {
        // 2205 samples. Only whole blocks are measured: 5000 samples give two, and the last 590
        // are left out.
        const std::size_t block = kRate / 20;
        std::vector<double> powers;
        for (std::size_t start = 0; start + block <= samples.size(); start += block) {
            double sum = 0.0;
            for (std::size_t i = start; i < start + block; ++i) {
                sum += samples[i] * samples[i];
            }
            powers.push_back(sum / block);
        }
        double loudest = 0.0;
        for (const double p : powers) {
            loudest = std::max(loudest, p);
        }
        double kept = 0.0;
        int count = 0;
        for (const double p : powers) {
            // These are powers, so 20 dB is a factor of 100. With a loudest block of 0.25, one of
            // 0.0016 is dropped, which keeps pauses and fading tails from lowering the result.
            if (p >= loudest / 100.0) {
                kept += p;
                ++count;
            }
        }
        // A mean power of 0.0158 gives about -18 dB. Having no whole block gives -120 and pure
        // silence minus infinity; both fail the loudness checks.
        return count == 0 ? -120.0 : 10.0 * std::log10(kept / count);
    }

    // How far the jump from the last sample back to the first stands out
    // from the clip's ordinary sample-to-sample steps.
    static double SeamRatio(const std::vector<double>& samples) {
        // Needs at least two samples that are not all equal, or the division has no meaning. A
        // result near 1 means that the wrap is like any other step.
        double steps = 0.0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            steps += std::abs(samples[i] - samples[i - 1]);
        }
        const double typical = steps / static_cast<double>(samples.size() - 1);
        return std::abs(samples.front() - samples.back()) / typical;
    }
};

TEST_F(Clips, EveryEffectLoadsIsShortAndMasteredToTheSameLoudness) {
    std::vector<SoundClip> clips(kSoundClips.begin(), kSoundClips.end());
    // The locked sound is not part of the clip list, so it is added to get the same checks.
    clips.push_back(kLockedSound);
    for (const auto& clip : clips) {
        const auto samples = Decode(clip.name);
        ASSERT_FALSE(samples.empty()) << clip.name;
        const double seconds = static_cast<double>(samples.size()) / kRate;
        EXPECT_GT(seconds, 0.03) << clip.name;
        EXPECT_LT(seconds, 2.5) << clip.name;
        EXPECT_NEAR(GatedLoudnessDb(samples), kLoudnessDb, 1.5) << clip.name;
        EXPECT_GT(clip.volume, 0.0f);
        EXPECT_LE(clip.volume, 1.0f);
    }
}

// Every collection display has a sound of its own: no two displays share a
// clip, and each is a short one at the effects' loudness.
TEST_F(Clips, EveryCollectionDisplayHasItsOwnShortLevelSound) {
    std::vector<std::string_view> names(kGroupDisplaySounds.begin(), kGroupDisplaySounds.end());
    names.insert(names.end(), kDailyDisplaySounds.begin(), kDailyDisplaySounds.end());
    names.insert(names.end(), kHolidayDisplaySounds.begin(), kHolidayDisplaySounds.end());
    std::vector<std::vector<double>> decoded;
    for (const std::string_view name : names) {
        auto samples = Decode(name);
        ASSERT_FALSE(samples.empty()) << name;
        const double seconds = static_cast<double>(samples.size()) / kRate;
        EXPECT_GT(seconds, 0.5) << name;
        EXPECT_LT(seconds, 2.5) << name;
        EXPECT_NEAR(GatedLoudnessDb(samples), kLoudnessDb, 1.5) << name;
        // Compares the decoded audio, so one recording under two names is caught too. Both lists
        // grow in the same order, which lets the index find the other name.
        for (std::size_t other = 0; other < decoded.size(); ++other) {
            EXPECT_NE(decoded[other], samples) << name << " sounds as " << names[other];
        }
        decoded.push_back(std::move(samples));
    }
}

TEST_F(Clips, TheSprayHissAndTheMusicLoopWithoutASeam) {
    struct Loop {
        std::string_view name;
        double minSeconds, maxSeconds;
    };
    for (const auto& loop : {Loop{kSprayLoop, 1.0, 5.0}, Loop{kMusic, 30.0, 60.0}}) {
        const auto samples = Decode(loop.name);
        ASSERT_GT(samples.size(), 2u) << loop.name;
        const double seconds = static_cast<double>(samples.size()) / kRate;
        EXPECT_GE(seconds, loop.minSeconds) << loop.name;
        EXPECT_LE(seconds, loop.maxSeconds) << loop.name;
        EXPECT_NEAR(GatedLoudnessDb(samples), kLoudnessDb, 1.5) << loop.name;
        EXPECT_LT(SeamRatio(samples), 6.0) << loop.name << " clicks where it wraps";
    }
}

TEST_F(Clips, TheSeamCheckCatchesAClick) {
    // Each step is 0.5 / 44100 and the jump back is 44099 such steps, so the ratio is about 44099,
    // far above the limit of 6 set for real loops.
    std::vector<double> ramp(kRate);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = 0.5 * static_cast<double>(i) /
                  static_cast<double>(ramp.size()); // a saw that jumps back at the end
    }
    EXPECT_GT(SeamRatio(ramp), 1000.0);
}

} // namespace
} // namespace spritz::content
