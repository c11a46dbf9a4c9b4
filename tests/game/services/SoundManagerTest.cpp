/*
 * Drives SoundManager through its calls and then checks what the mixer is really sounding and what
 * Prefs has stored. The audio device and the three clips are opened once and shared by the suite,
 * while each test gets its own settings store and scene. Channels are halted after each test so
 * that its sounds don't enter the next one's counts. Tests take a manager from Make, or from
 * Started when its Start must already have run, because the music begins with the first scene
 * update.
 */
#include "game/services/SoundManager.hpp"

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/core/KeyString.hpp"
#include "tests/game/services/SoundTestClips.hpp"

#include <SDL_mixer.h>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace spritz {
namespace {

using testing::Sounding;
using testing::SoundingOf;

// Each call gives a new sprite, and the tests compare shared pointers, so two icons differ even if
// their contents were the same. The name plays no part in the checks.
std::shared_ptr<const engine::Sprite> Icon(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// A sound manager on an object with its audio source, music and a small
// effect table, over the dummy audio driver and a fresh settings store.
class SoundManagerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // SDL reads this variable when audio is opened, so it must be set before Open. The final 1
        // replaces a value already in the environment, so the tests run on machines without sound
        // hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(engine::AudioDevice::Open());
        music = testing::ToneClip("spritz_sound_music", 5.0f);
        win = testing::ToneClip("spritz_sound_win");
        collect = testing::ToneClip("spritz_sound_collect");
        ASSERT_TRUE(music && win && collect);
    }
    static void TearDownTestSuite() {
        // The clips are static and would otherwise live until the program exits, after the mixer
        // they were loaded for has closed. They are dropped first for that reason.
        music.reset();
        win.reset();
        collect.reset();
        engine::AudioDevice::Close();
    }

    // A new store for each test means that a key not written by the test itself is really missing,
    // which the fresh install test depends on.
    void SetUp() override { engine::Prefs::Use(std::make_shared<engine::KeyValueStore>()); }
    void TearDown() override {
        // Channel -1 stands for all channels. The scene is a member of the fixture, so the manager
        // and its source still exist here and are destroyed only after TearDown.
        Mix_HaltChannel(-1);
        engine::Prefs::Use(nullptr);
    }

    // Builds the manager; its Start runs on the first frame.
    SoundManager& Make(bool withSource = true) {
        engine::GameObject& object = scene.CreateObject("SoundManager");
        if (withSource) {
            // A volume below 1 lets a test tell the product of source and entry volume from the
            // entry's volume alone.
            object.AddComponent<engine::AudioSource>().SetVolume(0.5f);
        }
        SoundManager& sound = object.AddComponent<SoundManager>();
        sound.m_BGMusic = music;
        // The order matters to the tests. The Collect entry without a clip stands before the one
        // that has it, so a lookup that skipped ahead would be noticed, and Win is addressed as
        // index 2.
        sound.m_ListSound = {{"Collect, not recorded yet", SoundName::Collect, nullptr, 1.0f},
                             {"Collect", SoundName::Collect, collect, 1.0f},
                             {"Win", SoundName::Win, win, 0.8f}};
        sound.SoundOn = soundOn;
        sound.SoundOff = soundOff;
        sound.MusicOn = musicOn;
        sound.MusicOff = musicOff;
        return sound;
    }
    SoundManager& Started() {
        SoundManager& sound = Make();
        scene.RunUpdate();
        return sound;
    }
    // Asks both sides: the source must report that it plays this very clip, and exactly one mixer
    // channel must sound it. Two channels would mean the music was started again without stopping
    // the first. A manager without a source counts as not playing.
    static bool MusicPlaying(const SoundManager& sound) {
        return sound.source != nullptr && sound.source->isPlaying() && sound.source->clip() == music &&
               SoundingOf(*music).channels == 1;
    }
    // The default of -100 is a value that no test stores, so a setting that was never written
    // can't pass for 0 or 1.
    static int Stored(std::string_view key) { return engine::Prefs::GetInt(key, -100); }

    static inline std::shared_ptr<engine::AudioClip> music, win, collect;
    const std::shared_ptr<const engine::Sprite> soundOn = Icon("on"), soundOff = Icon("off"),
                                                musicOn = Icon("music on"), musicOff = Icon("music off");
    engine::Scene scene;
};

TEST_F(SoundManagerTest, AFreshInstallHasEverythingOnAndStartsTheMusic) {
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_TRUE(SoundManager::IsMusicOn());
    EXPECT_TRUE(SoundManager::IsVibrateOn());
    SoundManager& sound = Started();
    EXPECT_TRUE(MusicPlaying(sound));
    EXPECT_TRUE(sound.source->loop());
    EXPECT_EQ(SoundManager::Instance(), &sound);
}

// On means exactly 1, not just nonzero, so 2, -1 and 11 all read as off. A missing key is the
// exception: it reads as on, as the fresh install test shows.
TEST_F(SoundManagerTest, OnlyAStoredOneIsOn) {
    struct Case {
        int stored;
        bool on;
    };
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {11, false}};
    for (const Case& c : cases) {
        engine::Prefs::SetInt(KeyString::KEY_SETTING_SOUND, c.stored);
        engine::Prefs::SetInt(KeyString::KEY_SETTING_MUSIC, c.stored);
        engine::Prefs::SetInt(KeyString::KEY_SETTING_VIBRATE, c.stored);
        EXPECT_EQ(SoundManager::IsSoundOn(), c.on) << c.stored;
        EXPECT_EQ(SoundManager::IsMusicOn(), c.on) << c.stored;
        EXPECT_EQ(SoundManager::IsVibrateOn(), c.on) << c.stored;
    }
}

TEST_F(SoundManagerTest, MusicStoredOffStaysSilentUntilSwitchedOn) {
    engine::Prefs::SetInt(KeyString::KEY_SETTING_MUSIC, 2);
    SoundManager& sound = Started();
    EXPECT_FALSE(sound.source->isPlaying());
    // OnMusic must store the setting and start the music at once, since no frame is run before the
    // check.
    sound.OnMusic();
    EXPECT_EQ(Stored(KeyString::KEY_SETTING_MUSIC), 1);
    EXPECT_TRUE(MusicPlaying(sound));
    sound.OffMusic();
    EXPECT_EQ(Stored(KeyString::KEY_SETTING_MUSIC), 0);
    EXPECT_FALSE(sound.source->isPlaying());
    EXPECT_EQ(SoundingOf(*music).channels, 0);
}

// The sound switch works one way on the music: off silences it along with the effects, on only
// stores the setting. Music can therefore be switched on in the settings and still be silent.
TEST_F(SoundManagerTest, SoundOffStopsTheMusicAndSoundOnDoesNotRestartIt) {
    SoundManager& sound = Started();
    sound.PlaySoundFx(SoundName::Win);
    ASSERT_EQ(SoundingOf(*win).channels, 1);

    sound.OffSound();
    EXPECT_EQ(Stored(KeyString::KEY_SETTING_SOUND), 0);
    EXPECT_TRUE(SoundManager::IsMusicOn()) << "the music setting stays on";
    EXPECT_FALSE(sound.source->isPlaying());
    EXPECT_EQ(SoundingOf(*music).channels, 0);
    EXPECT_EQ(SoundingOf(*win).channels, 0) << "the effect still sounding stops too";

    sound.OnSound();
    EXPECT_EQ(Stored(KeyString::KEY_SETTING_SOUND), 1);
    // A frame is run so that a restart made during an update would show up too, not just one made
    // inside OnSound.
    scene.RunUpdate();
    EXPECT_FALSE(sound.source->isPlaying());
}

TEST_F(SoundManagerTest, GameplaysStopKeepsTheMusicSilentUntilItIsPlayedAgain) {
    SoundManager& sound = Started();
    sound.StopBGMusic();
    // Several frames pass so that an update which started the music again by itself would be
    // caught.
    for (int frame = 0; frame < 5; ++frame) {
        scene.RunUpdate();
    }
    EXPECT_FALSE(sound.source->isPlaying());
    sound.PlayBGMusic();
    EXPECT_TRUE(MusicPlaying(sound));
}

// GetClip gives a pointer to the entry inside m_ListSound, so the test compares addresses, and the
// vector must not be resized while they are held. Null covers both a name that is not listed and
// one whose first entry has no clip.
TEST_F(SoundManagerTest, TheFirstEntryOfANameDecides) {
    SoundManager& sound = Make();
    struct Case {
        SoundName name;
        const SoundModel* entry;
    };
    const Case cases[] = {
        {SoundName::Collect, nullptr}, // the first Collect has no clip; the second is never used
        {SoundName::Win, &sound.m_ListSound[2]},
        {SoundName::Break, nullptr}, // not in the table
        {static_cast<SoundName>(42), nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sound.GetClip(c.name), c.entry) << static_cast<int>(c.name);
    }
}

TEST_F(SoundManagerTest, EffectsPlayOnceAtTheirVolumeWhileSoundIsOn) {
    SoundManager& sound = Started();
    sound.PlaySoundFx(SoundName::Win);
    sound.PlaySoundFx(SoundName::Win); // one-shots overlap
    sound.PlaySoundFx(SoundName::Collect);
    const Sounding wins = SoundingOf(*win);
    EXPECT_EQ(wins.channels, 2);
    // The source's 0.5 times the entry's 0.8.
    EXPECT_EQ(wins.volume, static_cast<int>(std::lround(0.5 * 0.8 * MIX_MAX_VOLUME)));
    // The request for Collect stops at its first entry, which has no clip; it doesn't fall back to
    // the second.
    EXPECT_EQ(SoundingOf(*collect).channels, 0);
    EXPECT_TRUE(MusicPlaying(sound)) << "effects play over the music";

    // The setting is written straight to the store, so the manager must read it again on each
    // request. Halting the channels first removes the two earlier wins; the count of 0 then shows
    // that the new request was refused.
    engine::Prefs::SetInt(KeyString::KEY_SETTING_SOUND, 2);
    Mix_HaltChannel(-1);
    sound.PlaySoundFx(SoundName::Win);
    EXPECT_EQ(SoundingOf(*win).channels, 0);
}

// No update is run, so Start has not been called yet; playing an effect must not depend on it.
TEST_F(SoundManagerTest, EffectsAskedForBeforeTheFirstFrameStillPlay) {
    SoundManager& sound = Make();
    sound.PlaySoundFx(SoundName::Win);
    EXPECT_EQ(SoundingOf(*win).channels, 1);
}

// The first manager has no audio source, so its source stays null and every play or stop call has
// to do nothing. The second has a source but no music clip: OnMusic leaves the source idle, and a
// null clip given to PlayOneShot is ignored.
TEST_F(SoundManagerTest, WithoutASourceOrMusicNothingSounds) {
    SoundManager& silent = Make(false);
    scene.RunUpdate();
    silent.PlaySoundFx(SoundName::Win);
    silent.PlayBGMusic();
    silent.StopAllSound();
    silent.PlayOneShot(win);
    EXPECT_EQ(silent.source, nullptr);
    EXPECT_EQ(SoundingOf(*win).channels, 0);
    EXPECT_EQ(SoundingOf(*music).channels, 0);

    SoundManager& noMusic = Make();
    noMusic.m_BGMusic = nullptr;
    scene.RunUpdate();
    noMusic.OnMusic();
    EXPECT_FALSE(noMusic.source->isPlaying());
    noMusic.PlayOneShot(nullptr);
    EXPECT_EQ(SoundingOf(*music).channels, 0);
}

TEST_F(SoundManagerTest, TheButtonsToggleTheirSettingAndShowTheNewIcon) {
    // The stored 2 counts as off, so the first click must turn the sound on and store 1. The
    // toggle goes by the on or off meaning, and afterwards only 1 and 0 are stored.
    engine::Prefs::SetInt(KeyString::KEY_SETTING_SOUND, 2);
    SoundManager& sound = Started();
    auto& image = scene.CreateObject("Button").AddComponent<engine::Image>();

    sound.SoundClick(&image);
    EXPECT_EQ(Stored(KeyString::KEY_SETTING_SOUND), 1);
    EXPECT_EQ(image.sprite(), soundOn);
    sound.SoundClick(&image);
    EXPECT_EQ(Stored(KeyString::KEY_SETTING_SOUND), 0);
    EXPECT_EQ(image.sprite(), soundOff);

    sound.MusicClick(&image);
    EXPECT_EQ(Stored(KeyString::KEY_SETTING_MUSIC), 0);
    EXPECT_EQ(image.sprite(), musicOff);
    EXPECT_FALSE(sound.source->isPlaying());
    sound.MusicClick(&image);
    EXPECT_EQ(Stored(KeyString::KEY_SETTING_MUSIC), 1);
    EXPECT_EQ(image.sprite(), musicOn);
    // The sound setting is still 0 from the second SoundClick, yet the music plays: switching the
    // music on does not look at the sound setting.
    EXPECT_TRUE(MusicPlaying(sound));

    // A button without its image still toggles.
    sound.SoundClick(nullptr);
    EXPECT_EQ(Stored(KeyString::KEY_SETTING_SOUND), 1);
}

TEST_F(SoundManagerTest, IconCodesOneToFourPickTheIconAndOthersLeaveIt) {
    SoundManager& sound = Make();
    auto& image = scene.CreateObject("Button").AddComponent<engine::Image>();
    const auto before = Icon("as authored");
    struct Case {
        int type;
        std::shared_ptr<const engine::Sprite> shown;
    };
    const Case cases[] = {{1, soundOn}, {2, soundOff}, {3, musicOn}, {4, musicOff},
                          {0, before},  {5, before},   {-1, before}};
    for (const Case& c : cases) {
        // The icon is put back before each row; otherwise a code that changes nothing would be
        // compared with the icon left by the row before.
        image.SetSprite(before);
        sound.SetSprite(c.type, &image);
        EXPECT_EQ(image.sprite(), c.shown) << c.type;
    }
    // There is nothing to compare here: the call only has to return without touching the missing
    // image.
    sound.SetSprite(1, nullptr);
}

} // namespace
} // namespace spritz
