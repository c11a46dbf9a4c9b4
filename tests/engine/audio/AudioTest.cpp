/*
 * Plays generated tones through SDL_mixer on SDL's dummy driver, so no sound hardware is needed.
 * The AudioTest fixture opens the device once for its whole suite, while the last two tests open
 * and close it themselves. Results are checked both on the AudioSource and by counting the mixer's
 * busy channels, which shows whether a sound really started or ended.
 */
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "tests/support/TempPath.hpp"

#include <SDL_mixer.h>
#include <SDL_timer.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM WAV of a tone.
fs::path WriteTone(const std::string& name, float seconds) {
    const fs::path file = ::test_support::TempPath(name);
    constexpr std::uint32_t kRate = 22050;
    // Half a second gives 0.5 * 22050 = 11025 samples.
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::ofstream out(file, std::ios::binary);
    // Values go out in the machine's own byte order, which matches the WAV format on little-endian
    // hosts.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // A RIFF size leaves out its own first 8 bytes: 36 for the rest of the header plus 2 bytes a
    // sample, so 22086 for half a second.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes: PCM, one channel, the rate, bytes per second, bytes per frame
    // and bits per sample. The two derived values follow from 2 bytes a frame.
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The cast goes through the signed type first, because converting a negative floating
        // value straight to an unsigned one is undefined. The peak of 8000 stays well within the
        // 16-bit range.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * std::sin(i * 0.1))));
    }
    return file;
}

class AudioTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // SDL reads this variable when its audio starts, so it has to be set before the device
        // opens.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(AudioDevice::Open());
    }
    static void TearDownTestSuite() { AudioDevice::Close(); }

    // Made anew for each test and destroyed before the suite closes the device.
    Scene scene;
};

TEST_F(AudioTest, ClipsLoadWithTheirLength) {
    auto clip = AudioClip::Load(WriteTone("spritz_tone_half.wav", 0.5f));
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isSilent());
    EXPECT_EQ(clip->name(), "spritz_tone_half");
    EXPECT_NEAR(clip->length(), 0.5f, 0.02f);
}

TEST_F(AudioTest, OggClipsFromTheContentLoad) {
    const fs::path ogg = fs::path(SPRITZ_CONTENT_DIR) / "Sound" / "Collect.ogg";
    // The content is generated separately, so a checkout without it skips the test instead of
    // failing.
    if (!fs::exists(ogg)) {
        GTEST_SKIP() << "no generated content at " << ogg;
    }
    auto clip = AudioClip::Load(ogg);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.0f);
}

TEST_F(AudioTest, MissingOrBrokenFilesGiveNoClip) {
    EXPECT_EQ(AudioClip::Load(::test_support::TempPath("spritz_no_such_sound.wav")), nullptr);
    const fs::path broken = ::test_support::TempPath("spritz_broken.wav");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. It begins with a RIFF tag but holds no valid chunks.
    std::ofstream(broken, std::ios::binary) << "RIFF but not really a wave file";
    EXPECT_EQ(AudioClip::Load(broken), nullptr);
}

TEST_F(AudioTest, LoopingClipAndOneShotsOverlapAndStopTogether) {
    auto music = AudioClip::Load(WriteTone("spritz_loop.wav", 0.3f));
    // Two seconds long, so that both one-shots are still playing when the channels are counted.
    auto effect = AudioClip::Load(WriteTone("spritz_effect.wav", 2.0f));
    ASSERT_TRUE(music && effect);
    auto& source = scene.CreateObject("Sound").AddComponent<AudioSource>();
    source.SetClip(music);
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(effect);
    source.PlayOneShot(effect, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    // Channel -1 asks for the number of all playing channels: the loop and two one-shots.
    EXPECT_EQ(Mix_Playing(-1), 3);

    source.SetVolume(0.25f);
    // A volume of -1 only queries. With the mixer's full volume of 128, 0.25 gives 32 for the clip
    // and the first one-shot, and the one-shot scaled by 0.5 gives 16. Summing makes the order of
    // the channels irrelevant.
    EXPECT_EQ(Mix_Volume(0, -1) + Mix_Volume(1, -1) + Mix_Volume(2, -1), 32 + 32 + 16);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, ClipPlayedOnceEnds) {
    auto blip = AudioClip::Load(WriteTone("spritz_blip.wav", 0.05f));
    ASSERT_NE(blip, nullptr);
    auto& source = scene.CreateObject("Sound").AddComponent<AudioSource>();
    source.SetClip(blip);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // Waits at most 100 * 10 ms, about a second, for a clip of 0.05 seconds, so a sound that never
    // ends fails the test instead of hanging it.
    for (int i = 0; i < 100 && source.isPlaying(); ++i) {
        SDL_Delay(10);
    }
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, DisablingTheSourceSilencesIt) {
    auto music = AudioClip::Load(WriteTone("spritz_loop2.wav", 0.3f));
    auto& source = scene.CreateObject("Sound").AddComponent<AudioSource>();
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    ASSERT_EQ(Mix_Playing(-1), 1);
    source.gameObject().SetActive(false);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// At the end of a run the device is only stopped: what plays ends, and the
// clips freed after it (the scene's teardown) leave the device working.
TEST(AudioAtExitTest, StopForExitEndsEverySound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::Open());
    {
        // The inner scope destroys the source after the stop but while the device is still open;
        // the load below then proves that the device still works.
        Scene scene;
        auto& source = scene.CreateObject("Sound").AddComponent<AudioSource>();
        source.SetClip(AudioClip::Load(WriteTone("spritz_tone_exit.wav", 2.0f)));
        source.SetLoop(true);
        source.Play();
        ASSERT_EQ(Mix_Playing(-1), 1);
        AudioDevice::StopForExit();
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_TRUE(AudioDevice::isOpen());
    }
    auto clip = AudioClip::Load(WriteTone("spritz_tone_after.wav", 0.2f));
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isSilent());
    AudioDevice::Close();
}

TEST(AudioWithoutDeviceTest, RunsSilentWithoutErrors) {
    // Closing first makes the open below start afresh with the driver that does not exist.
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioDevice::Open());
    EXPECT_FALSE(AudioDevice::isOpen());
    auto clip = AudioClip::Load(WriteTone("spritz_silent.wav", 0.2f));
    ASSERT_NE(clip, nullptr) << "a placeholder keeps references valid";
    EXPECT_TRUE(clip->isSilent());
    Scene scene;
    auto& source = scene.CreateObject("Sound").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(clip);
    source.SetVolume(0.3f);
    EXPECT_TRUE(source.isPlaying()) << "a looping clip counts as playing, even in silence";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The variable belongs to the whole process, so it is put back for tests that run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
} // namespace engine
