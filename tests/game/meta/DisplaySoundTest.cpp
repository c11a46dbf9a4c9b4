/*
 * Checks which sound a display plays when it is switched on, by counting the mixer channels that
 * carry a given clip. The audio device and two tone clips are shared by the whole suite, while
 * preferences are new for each test. Each case builds its own runtime with a sound manager and a
 * display, then steps fixed frames to just before and just after the half-second delay.
 */
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/KeyString.hpp"
#include "game/meta/InventoryPreviewGroup.hpp"
#include "game/services/SoundManager.hpp"
#include "tests/game/services/SoundTestClips.hpp"

#include <SDL_mixer.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace spritz {
namespace {

int ChannelsSounding(const engine::AudioClip& clip) {
    return testing::SoundingOf(clip).channels;
}

class DisplaySound : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Has to be set before the device is opened, since SDL picks its driver then. The dummy
        // driver needs no sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(engine::AudioDevice::Open());
        unlock = testing::ToneClip("spritz_display_unlock");
        own = testing::ToneClip("spritz_display_own");
        ASSERT_TRUE(unlock && own);
    }
    static void TearDownTestSuite() {
        // The suite lets go of its clips while the device is still open.
        unlock.reset();
        own.reset();
        engine::AudioDevice::Close();
    }
    void SetUp() override { engine::Prefs::Use(std::make_shared<engine::KeyValueStore>()); }
    void TearDown() override {
        // -1 halts all channels, so nothing goes on sounding into the next test.
        Mix_HaltChannel(-1);
        engine::Prefs::Use(nullptr);
    }

    static inline std::shared_ptr<engine::AudioClip> unlock, own;
};

// A display coming on plays its own clip half a second later on the sound
// manager's source, the unlock sound when it has none, and nothing with
// sound effects off.
TEST_F(DisplaySound, ADisplayPlaysItsOwnClipElseTheUnlockSoundWithSoundOn) {
    struct Case {
        bool ownClip;
        int soundSetting;
        int ownSounding;
        int unlockSounding;
    };
    // Each row gives whether the display has a clip, the sound setting, and the channels expected
    // for its own clip and for the unlock sound. With the setting at 0 both counts stay 0, clip or
    // not.
    const Case cases[] = {{true, 1, 1, 0}, {false, 1, 0, 1}, {true, 0, 0, 0}, {false, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ownClip ? "own clip" : "no clip") + ", sound " +
                     std::to_string(c.soundSetting));
        engine::Prefs::SetInt(KeyString::KEY_SETTING_SOUND, c.soundSetting);
        engine::Prefs::SetInt(KeyString::KEY_SETTING_MUSIC, 0);
        engine::Time::Reset();
        engine::Runtime runtime;
        engine::GameObject& manager = runtime.scene().CreateObject("SoundManager");
        manager.AddComponent<engine::AudioSource>();
        manager.AddComponent<SoundManager>().m_ListSound = {
            {"UnlockCollection", SoundName::UnlockCollection, unlock, 1.0f}};
        engine::GameObject& display = runtime.scene().CreateObject("Display");
        // Kept off while it is set up, so the clip is in place and the manager has had a frame
        // before the display comes on and its delay begins.
        display.SetActive(false);
        auto& group = display.AddComponent<InventoryPreviewGroup>();
        if (c.ownClip) {
            group.m_Clip = own;
        }
        runtime.Step(engine::Time::kFixedStep);

        display.SetActive(true);
        for (int frame = 0; frame < 24; ++frame) { // 0.4 s: still quiet
            runtime.Step(engine::Time::kFixedStep);
        }
        EXPECT_EQ(ChannelsSounding(*own) + ChannelsSounding(*unlock), 0);
        // 24 + 12 frames at 60 a second make 0.6 s, past the half-second delay; the tone must
        // still be sounding at this point to be counted.
        for (int frame = 0; frame < 12; ++frame) {
            runtime.Step(engine::Time::kFixedStep);
        }
        EXPECT_EQ(ChannelsSounding(*own), c.ownSounding);
        EXPECT_EQ(ChannelsSounding(*unlock), c.unlockSounding);
        // The clips are shared between cases, so one still sounding would be counted in the next.
        Mix_HaltChannel(-1);
    }
}

} // namespace
} // namespace spritz
