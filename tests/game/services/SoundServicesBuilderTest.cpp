/*
 * Builds the sound services from the shipped content folder with BuildSoundServices and checks how
 * the parts were put together: the effect table against the catalogue, the music, the button
 * icons, the vibration manager and the optional frame time display. The tests change the fixture's
 * context before they build, because the builder takes its content and settings from it. The audio
 * device is open for the whole suite, while the settings store and vibration state are set back
 * after each test.
 */
#include "game/scene/SoundServicesBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Vibrator.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsFile.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/scene/SceneContext.hpp"
#include "game/services/Android_Vibration.hpp"
#include "game/services/FPSDisplay.hpp"
#include "game/services/SoundManager.hpp"
#include "game/services/VibrationManager.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace spritz {
namespace {

// The sound services built from the shipped content, with sound (dummy
// driver) so that every clip really decodes.
class SoundServicesBuilderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(engine::AudioDevice::Open());
    }
    static void TearDownTestSuite() { engine::AudioDevice::Close(); }

    void SetUp() override {
        engine::Prefs::Use(std::make_shared<engine::KeyValueStore>());
        ctx.resources = engine::Resources(SPRITZ_TEST_CONTENT_DIR);
        ctx.headless = true;
    }
    // The vibrator, the Android_Vibration state and the store in Prefs are process-wide, so what
    // one test builds would otherwise still be in place for the next.
    void TearDown() override {
        engine::Vibrator::Use(nullptr);
        Android_Vibration::Reset();
        engine::Prefs::Use(nullptr);
    }

    SceneContext ctx;
    engine::Scene scene;
};

TEST_F(SoundServicesBuilderTest, EveryEffectOfTheTableHasItsClipInOrder) {
    const SoundServices services = BuildSoundServices(scene, ctx);
    ASSERT_NE(services.sound, nullptr);
    const SoundManager& sound = *services.sound;
    // The sizes must match before the loop, which uses one index for both tables.
    ASSERT_EQ(sound.m_ListSound.size(), content::kSoundClips.size());
    for (std::size_t i = 0; i < sound.m_ListSound.size(); ++i) {
        const SoundModel& entry = sound.m_ListSound[i];
        // An entry's position equals its SoundName value, so the catalogue and the enum have to
        // keep the same order. A clip inserted in the middle of just one of them shifts all the
        // later ones.
        EXPECT_EQ(entry.soundName, static_cast<SoundName>(i));
        EXPECT_EQ(entry.strName, content::kSoundClips[i].name);
        ASSERT_NE(entry.clip, nullptr) << entry.strName;
        EXPECT_FALSE(entry.clip->isSilent()) << entry.strName;
        EXPECT_GT(entry.clip->length(), 0.0f) << entry.strName;
        // Since the first entry of a name decides, getting this very entry back also shows that no
        // earlier one carries the same name.
        EXPECT_EQ(sound.GetClip(entry.soundName), &entry);
    }
    ASSERT_NE(sound.m_BGMusic, nullptr);
    EXPECT_FALSE(sound.m_BGMusic->isSilent());
}

TEST_F(SoundServicesBuilderTest, EffectsKeepTheCataloguesMixOverTheQuieterMusic) {
    const SoundServices services = BuildSoundServices(scene, ctx);
    const auto* source = services.sound->gameObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume(), content::kMusicVolume);
    for (std::size_t i = 0; i < content::kSoundClips.size(); ++i) {
        // The source's volume scales the effects as well as the music, so each entry must hold the
        // catalogue volume divided by the music volume. With music at 0.5, for example, an effect
        // meant to sound at 0.4 needs an entry of 0.8, and one meant to sound at 1.0 needs 2.0.
        EXPECT_FLOAT_EQ(source->volume() * services.sound->m_ListSound[i].volume,
                        content::kSoundClips[i].volume)
            << content::kSoundClips[i].name;
    }
}

TEST_F(SoundServicesBuilderTest, TheButtonIconsAreTheSettingIcons) {
    // The returned struct is a temporary, but the manager is a component of an object in the
    // scene, so the reference stays valid for the rest of the test.
    const SoundManager& sound = *BuildSoundServices(scene, ctx).sound;
    for (const auto& icon : {sound.SoundOn, sound.SoundOff, sound.MusicOn, sound.MusicOff}) {
        ASSERT_NE(icon, nullptr);
        EXPECT_GT(icon->size().x, 0.0f);
    }
    // Textures are compared rather than sprites, since two separate sprites could still show the
    // same picture.
    EXPECT_NE(sound.SoundOn->texture, sound.SoundOff->texture);
    EXPECT_NE(sound.MusicOn->texture, sound.MusicOff->texture);
}

TEST_F(SoundServicesBuilderTest, TheVibrationManagerIsSetUpOverTheDesktopBridge) {
    const SoundServices services = BuildSoundServices(scene, ctx);
    ASSERT_NE(services.vibration, nullptr);
    EXPECT_EQ(VibrationManager::Instance(), services.vibration);
    EXPECT_TRUE(Android_Vibration::IsReady());
    EXPECT_EQ(Android_Vibration::getSDKInt(), engine::VibratorBridge::kEffectsApiLevel);
    services.vibration->Vibrate(TapticModel::success); // headless: a log line, no pad
}

// Either the flag or a stored "1" is enough to bring the display up. Other strings, such as "0" or
// "yes please", count as no.
TEST_F(SoundServicesBuilderTest, TheFrameTimeDisplayComesOnlyWhenAskedFor) {
    struct Case {
        bool flag;
        const char* settings;
        bool shown;
    };
    const Case cases[] = {
        {false, "{}", false},
        {true, "{}", true},
        {false, R"({"show_frame_time": "1"})", true},
        {false, R"({"show_frame_time": "0"})", false},
        {false, R"({"show_frame_time": "yes please"})", false},
    };
    for (const Case& c : cases) {
        // Each row builds into its own scene; in a shared one, FindObjectOfType would still find
        // the display made by an earlier row.
        engine::Scene own;
        ctx.showFrameTime = c.flag;
        ctx.settings = engine::SettingsFile::Parse(c.settings, "test settings");
        const SoundServices services = BuildSoundServices(own, ctx);
        EXPECT_EQ(services.frameTime != nullptr, c.shown) << c.flag << " " << c.settings;
        EXPECT_EQ(own.FindObjectOfType<FPSDisplay>() != nullptr, c.shown) << c.flag << " " << c.settings;
    }
}

// Missing files must not shorten the effect table or stop the build: the entries stay, with null
// clips, and the music and icon are null.
TEST_F(SoundServicesBuilderTest, MissingContentLeavesTheGameSilentButRunning) {
    ctx.resources = engine::Resources(std::filesystem::path(SPRITZ_TEST_CONTENT_DIR) / "no-such-folder");
    SoundManager& sound = *BuildSoundServices(scene, ctx).sound;
    for (const SoundModel& entry : sound.m_ListSound) {
        EXPECT_EQ(entry.clip, nullptr);
        EXPECT_EQ(sound.GetClip(entry.soundName), nullptr);
    }
    EXPECT_EQ(sound.m_BGMusic, nullptr);
    EXPECT_EQ(sound.SoundOn, nullptr);
    // The frame lets Start meet the missing music as well, before an effect and the music are
    // asked for directly.
    scene.RunUpdate();
    sound.PlaySoundFx(SoundName::Win);
    sound.OnMusic();
    EXPECT_FALSE(sound.source->isPlaying());
}

} // namespace
} // namespace spritz
