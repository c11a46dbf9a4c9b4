/*
 * Checks the spray's sound and aim circle frame by frame in a real engine runtime. SetUp builds a
 * scene with the spray, its audio source, a hidden circle and a driver on a separate object. Sound
 * tests hand the driver a call to repeat in each Update, then step the runtime and read volume and
 * fade state. Aim tests call the spray directly between frames and read the circle's scale and
 * active flag.
 */
#include "game/gameplay/WaterSpray.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/KeyString.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace spritz {
namespace {

// Calls the spray the way the cleaning surface does: from an Update, once
// per frame, before the sequences of that frame run.
class SprayDriver : public engine::Component {
  public:
    std::function<void()> each;

  protected:
    void Update() override {
        // An empty std::function throws when called, and SetUp already steps one frame before a
        // test has set a call.
        if (each) {
            each();
        }
    }
};

class WaterSprayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Prefs::Use(nullptr); // settings in memory: sound on until a test says otherwise
        engine::GameObject& object = runtime.scene().CreateObject("SpraySound");
        audio = &object.AddComponent<engine::AudioSource>();
        spray = &object.AddComponent<WaterSpray>();
        spray->m_Audio = audio;
        aim = &runtime.scene().CreateObject("AimCircle");
        // Starts hidden, so an active circle later on can only come from ShowAim.
        aim->SetActive(false);
        spray->m_AimCircle = aim;
        driver = &runtime.scene().CreateObject("Surface").AddComponent<SprayDriver>();
        // Calls between frames then see the frame time of a running game.
        Step();
    }
    void TearDown() override { engine::Prefs::Use(nullptr); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(engine::Time::kFixedStep);
        }
    }
    void SprayEachFrame(bool on) {
        // Takes effect at the next Step and repeats each frame until another call replaces it.
        driver->each = [this, on] { on ? spray->On() : spray->Off(); };
    }
    static void SetSoundOn(bool on) { engine::Prefs::SetInt(KeyString::KEY_SETTING_SOUND, on ? 1 : 0); }
    float scale() const { return aim->transform().localScale().x; }

    engine::Runtime runtime;
    engine::AudioSource* audio = nullptr;
    WaterSpray* spray = nullptr;
    engine::GameObject* aim = nullptr;
    SprayDriver* driver = nullptr;
};

TEST_F(WaterSprayTest, OffBeforeTheFirstOnKeepsTheVolumeContentSet) {
    // The flag is already true before any On, the same value it has after a finished fade.
    EXPECT_TRUE(spray->fading);
    // 0.4 is neither silence nor full volume, so a fade or a reset would both show.
    audio->SetVolume(0.4f);
    SprayEachFrame(false);
    Step(10);
    EXPECT_FLOAT_EQ(audio->volume(), 0.4f);
    EXPECT_FALSE(spray->IsRunning(WaterSpray::kFadeOut));
}

TEST_F(WaterSprayTest, StaysNearFullVolumeWhileTheStreamRuns) {
    SprayEachFrame(true);
    // 120 frames are 2 s, several times the length of a fade, so an On that failed to hold the
    // sound up would be caught.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        // A fade spread evenly over 20 frames loses 0.05 a frame, so 0.9 leaves room for two
        // frames of it between calls.
        ASSERT_GE(audio->volume(), 0.9f) << "frame " << frame;
        ASSERT_LE(audio->volume(), 1.0f);
    }
    EXPECT_FALSE(spray->fading);
}

TEST_F(WaterSprayTest, FadesToSilenceAboutAThirdOfASecondAfterTheLastOn) {
    SprayEachFrame(true);
    Step(30);
    SprayEachFrame(false);
    int framesToSilence = 0;
    // The cap ends the loop if the volume never reaches zero; the upper bound on the count then
    // fails instead of the test hanging.
    while (audio->volume() > 0.0f && framesToSilence < 120) {
        Step();
        ++framesToSilence;
        ASSERT_LE(audio->volume(), 1.0f);
    }
    EXPECT_TRUE(spray->fading);
    // 1/3 s is 20 frames; the first Off may start one more fade of the same length.
    EXPECT_GE(framesToSilence, 18);
    EXPECT_LE(framesToSilence, 22);
    // Off is still called each frame here: 30 more frames would reveal a fade that it started
    // again.
    Step(30);
    EXPECT_FLOAT_EQ(audio->volume(), 0.0f);
    EXPECT_FALSE(spray->IsRunning(WaterSpray::kFadeOut));
}

TEST_F(WaterSprayTest, OnAfterAFadeBringsTheSoundBack) {
    SprayEachFrame(true);
    Step(5);
    SprayEachFrame(false);
    // Longer than the 22 frames the fade may take, so the sound is surely gone before On returns.
    Step(40);
    ASSERT_FLOAT_EQ(audio->volume(), 0.0f);
    SprayEachFrame(true);
    // One frame must be enough: the sound comes back at once, not by fading in.
    Step();
    EXPECT_GE(audio->volume(), 0.9f);
    EXPECT_FALSE(spray->fading);
}

struct SoundOffCase {
    const char* name;
    bool sprayBefore; // the stream ran (a fade is going) when the sound went off
    bool on;          // the call made with the sound off
};

class WaterSpraySoundOff : public WaterSprayTest, public ::testing::WithParamInterface<SoundOffCase> {};

TEST_P(WaterSpraySoundOff, SilencesAndStartsNoFade) {
    const SoundOffCase& c = GetParam();
    // For the cases without a stream before, this is the volume that the call itself must bring
    // down to zero.
    audio->SetVolume(0.6f);
    if (c.sprayBefore) {
        SprayEachFrame(true);
        Step(3);
    }
    SetSoundOn(false);
    SprayEachFrame(c.on);
    // 30 frames outlast a 20-frame fade, so one that was left running or started late would be
    // seen.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        ASSERT_FLOAT_EQ(audio->volume(), 0.0f) << "frame " << frame;
        ASSERT_FALSE(spray->IsRunning(WaterSpray::kFadeOut)) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, WaterSpraySoundOff,
                         ::testing::Values(SoundOffCase{"On", false, true}, SoundOffCase{"Off", false, false},
                                           SoundOffCase{"OnWhileFading", true, true},
                                           SoundOffCase{"OffWhileFading", true, false}),
                         [](const ::testing::TestParamInfo<SoundOffCase>& param) {
                             // The text becomes part of the test's name, where gtest accepts only
                             // letters, digits and underscores.
                             return std::string(param.param.name);
                         });

TEST_F(WaterSprayTest, SoundBackOnAfterSilenceDoesNotHissWithoutTheStream) {
    SprayEachFrame(true);
    Step(3);
    SetSoundOn(false);
    Step(3);
    // The setting and the driver's call change between the same two frames, so no On is made with
    // the sound back on.
    SetSoundOn(true);
    SprayEachFrame(false);
    Step(5);
    EXPECT_FLOAT_EQ(audio->volume(), 0.0f);
}

TEST_F(WaterSprayTest, ShowAimGrowsTheCircleToFullSizeInAboutSixTenthsOfASecond) {
    spray->ShowAim();
    EXPECT_TRUE(aim->activeSelf());
    // No frame has run since ShowAim, so the call itself must already have set the small starting
    // size.
    EXPECT_GE(scale(), 0.85f);
    EXPECT_LT(scale(), 0.86f);
    // Growing evenly from 0.85 to 1 in 0.6 s is 0.25 a second, which gives about 0.99 after 0.55
    // s.
    Step(33); // 0.55 s
    EXPECT_LT(scale(), 1.0f);
    EXPECT_GT(scale(), 0.97f);
    Step(5);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FALSE(spray->IsRunning(WaterSpray::kShowAim));
    EXPECT_TRUE(aim->activeSelf());
}

// However far the circle had grown, a hide takes it away within three frames.
class WaterSprayHideAfterShow : public WaterSprayTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaterSprayHideAfterShow, HidesWithinThreeFrames) {
    spray->ShowAim();
    Step(GetParam());
    spray->HideAim();
    EXPECT_FALSE(spray->IsRunning(WaterSpray::kShowAim));
    EXPECT_LT(scale(), 1.0f); // the hide starts from full size at once
    int frames = 0;
    while (aim->activeSelf() && frames < 30) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(aim->activeSelf());
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 3);
    // Hidden at the size it shrank to, above the 0.7 it stops at less one step.
    EXPECT_LE(scale(), 0.7f + 1e-5f);
    EXPECT_GT(scale(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(FramesShown, WaterSprayHideAfterShow, ::testing::Values(0, 1, 10, 60));

TEST_F(WaterSprayTest, ShowAfterHideStopsTheHideAndStartsSmall) {
    spray->ShowAim();
    Step(60);
    spray->HideAim();
    Step(1);
    // The hide takes up to three frames and only one has run, so it is still going when the show
    // interrupts it.
    spray->ShowAim();
    EXPECT_FALSE(spray->IsRunning(WaterSpray::kHideAim));
    // Ten frames grow the circle from 0.85 to about 0.89; a hide still running would have switched
    // it off by now.
    Step(10);
    EXPECT_TRUE(aim->activeSelf());
    EXPECT_GT(scale(), 0.85f);
    EXPECT_LT(scale(), 0.9f);
}

TEST_F(WaterSprayTest, WithoutCircleOrSoundNothingBreaks) {
    spray->m_AimCircle = nullptr;
    spray->m_Audio = nullptr;
    spray->ShowAim();
    spray->HideAim();
    SprayEachFrame(true);
    Step(3);
    SprayEachFrame(false);
    Step(30);
    EXPECT_TRUE(spray->fading);
    // The test's own pointer still reaches the circle in the scene, which must have stayed as
    // SetUp left it.
    EXPECT_FALSE(aim->activeSelf());
}

} // namespace
} // namespace spritz
