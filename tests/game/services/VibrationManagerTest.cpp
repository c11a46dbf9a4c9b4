/*
 * Checks which platform calls a vibration request turns into, by running the manager against a
 * fake phone and comparing the recorded calls with an expected list. Small helpers build those
 * lists, the fixture installs the phone and an empty settings store, and the tests then vary the
 * API level, the stored setting or a missing part of the phone. The vibrator, the bridge's set-up
 * and the settings are reached through static functions, so the phone has to be installed before
 * the manager is created, and all three are reset when a test ends.
 */
#include "game/services/VibrationManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Vibrator.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/KeyString.hpp"
#include "game/services/Android_Vibration.hpp"
#include "game/services/SoundManager.hpp"
#include "tests/game/services/VibrationRecorder.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace spritz {
namespace {

using engine::PlatformValue;
using testing::VibrationRecorder;
using Call = VibrationRecorder::Call;
using Timings = std::vector<std::int64_t>;
using Amplitudes = std::vector<std::int32_t>;

// The calls of an effect made by the effect class and handed to the vibrator.
std::vector<Call> Effect(const std::string& factory, std::vector<PlatformValue> args) {
    // An effect takes two calls in this order: the factory on the effect class, then the vibrator
    // with the handle the factory gave back. The handle's id is cast to 64 bits because the
    // recorder stores it that way.
    return {{factory, std::move(args), VibrationRecorder::kEffects},
            {"vibrate effect",
             {static_cast<std::int64_t>(VibrationRecorder::kEffect.id)},
             VibrationRecorder::kVibrator}};
}
std::vector<Call> OneShot(std::int64_t ms, std::int32_t amplitude) {
    // OneShot(60, 200) expects createOneShot(60, 200) on the effect class, then "vibrate effect"
    // with id 6 on the vibrator.
    return Effect("createOneShot", {ms, amplitude});
}
std::vector<Call> Waveform(Timings timings, Amplitudes amplitudes) {
    // The last argument is the repeat index, and -1 tells Android to play the waveform once.
    return Effect("createWaveform", {std::move(timings), std::move(amplitudes), std::int32_t{-1}});
}
std::vector<Call> OldDuration(std::int64_t ms) {
    return {{"vibrate ms", {ms}, VibrationRecorder::kVibrator}};
}
std::vector<Call> OldPattern(Timings pattern) {
    // The old call takes no amplitudes, so only the timings and the repeat index of -1 are
    // expected.
    return {{"vibrate pattern", {std::move(pattern), std::int32_t{-1}}, VibrationRecorder::kVibrator}};
}

// A scene with a vibration manager over a recording phone, and a fresh
// settings store.
class VibrationTest : public ::testing::Test {
  protected:
    // A new store for each test keeps a setting written by one test from silencing the next.
    void SetUp() override { engine::Prefs::Use(std::make_shared<engine::KeyValueStore>()); }
    // Runs before the fixture's members are destroyed, so the scene and its manager are still
    // alive while the static state is cleared.
    void TearDown() override {
        engine::Vibrator::Use(nullptr);
        Android_Vibration::Reset();
        engine::Prefs::Use(nullptr);
    }

    // Installs the phone and creates the manager, which sets the bridge up.
    VibrationManager& MakeManager() {
        // The order matters: the manager looks the platform up as it is created, so a phone
        // installed later would not be found.
        engine::Vibrator::Use(phone);
        return scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
    }

    // Every log line written while `action` runs.
    template <typename Action>
    std::vector<std::string> LinesOf(Action action) {
        // The sink writes into this local vector by reference, so it has to be removed before the
        // function returns.
        std::vector<std::string> lines;
        const int sink =
            engine::Log::AddSink([&lines](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
        action();
        engine::Log::RemoveSink(sink);
        return lines;
    }

    // Tests change the phone's fields through this pointer even after it is installed, and the
    // failure test replaces the whole phone for each case.
    std::shared_ptr<VibrationRecorder> phone = std::make_shared<VibrationRecorder>();
    engine::Scene scene;
};

TEST_F(VibrationTest, EachPatternMakesTheCallsOfItsApiLevel) {
    struct Case {
        TapticModel model;
        std::int32_t apiLevel;
        std::vector<Call> calls;
    };
    // The durations and amplitudes are written out here instead of being read from the manager, so
    // a change to any pattern shows up as a failure.
    const Case cases[] = {
        {TapticModel::heavy, 26, OneShot(60, 200)},
        {TapticModel::medium, 26, OneShot(40, 170)},
        {TapticModel::light, 26, OneShot(20, 140)},
        {TapticModel::success, 26, Waveform({20, 40}, {170, 140})},
        {TapticModel::warning, 26, Waveform({60, 40}, {200, 170})},
        {TapticModel::error, 26, Waveform({60, 20}, {200, 140})},
        {TapticModel::medium, 33, OneShot(40, 170)},
        // Before effects: plain durations, and the timings as the pattern.
        {TapticModel::heavy, 25, OldDuration(60)},
        {TapticModel::medium, 25, OldDuration(40)},
        {TapticModel::light, 25, OldDuration(20)},
        {TapticModel::success, 25, OldPattern({20, 40})},
        {TapticModel::warning, 25, OldPattern({60, 40})},
        {TapticModel::error, 25, OldPattern({60, 20})},
    };
    VibrationManager& manager = MakeManager();
    for (const Case& c : cases) {
        // One manager serves all the cases and the level changes after its set-up, so the expected
        // calls can only come out if the level is not fixed when the manager is created.
        phone->apiLevel = c.apiLevel;
        // The whole list is compared, so calls left from the case before would make this one fail.
        phone->calls.clear();
        manager.Vibrate(c.model);
        EXPECT_EQ(phone->calls, c.calls)
            << "pattern " << static_cast<int>(c.model) << " at API " << c.apiLevel;
    }
}

TEST_F(VibrationTest, VibrationSwitchedOffMakesNoPlatformCall) {
    VibrationManager& manager = MakeManager();
    // Only a stored 1 counts as on. The values 2 and -1 are there to catch a check that merely
    // tests for non-zero.
    for (const int stored : {0, 2, -1}) {
        engine::Prefs::SetInt(KeyString::KEY_SETTING_VIBRATE, stored);
        // Set-up has already made lookups, so the count is compared with its value here and not
        // with zero.
        const int queriesBefore = phone->queries;
        for (int model = 0; model <= 5; ++model) {
            manager.Vibrate(static_cast<TapticModel>(model));
        }
        EXPECT_TRUE(phone->calls.empty()) << "stored " << stored;
        EXPECT_EQ(phone->queries, queriesBefore) << "stored " << stored;
    }
    // Switching back on shows that the silence above came from the setting and not from a set-up
    // that had failed.
    engine::Prefs::SetInt(KeyString::KEY_SETTING_VIBRATE, 1);
    manager.Vibrate(TapticModel::light);
    EXPECT_EQ(phone->calls, OneShot(20, 140));
}

TEST_F(VibrationTest, ValuesOutsideThePatternsDoNothing) {
    VibrationManager& manager = MakeManager();
    // The patterns run from 0 to 5, so -1 and 6 are the nearest values outside on either side.
    for (const int value : {-1, 6, 99}) {
        manager.Vibrate(static_cast<TapticModel>(value));
    }
    EXPECT_TRUE(phone->calls.empty());
}

TEST_F(VibrationTest, WaveformsLeaveTheirValuesInTheScratchArrays) {
    VibrationManager& manager = MakeManager();
    // Warning fills both arrays with two entries, 60 and 40 ms at 200 and 170. The one-shot that
    // follows must leave the second entries as well as the first in place.
    manager.Vibrate(TapticModel::warning);
    manager.Vibrate(TapticModel::heavy); // one-shots do not touch them
    EXPECT_EQ(manager.timing, (std::array<std::int64_t, 2>{60, 40}));
    EXPECT_EQ(manager.amp, (std::array<std::int32_t, 2>{200, 170}));
}

TEST_F(VibrationTest, AFailedSetUpIsLoggedOnceAndLaterCallsDoNothing) {
    struct Case {
        const char* name;
        void (*spoil)(VibrationRecorder&);
        const char* logged;
    };
    // Each case removes one link of the look-up chain: the activity, the vibrator service reached
    // through it, or the effect class. In the last case the phone still reports API 26, so the
    // read of DEFAULT_AMPLITUDE is attempted on an empty class handle and fails.
    const Case cases[] = {
        {"no activity", [](VibrationRecorder& p) { p.hasActivity = false; }, "no current activity"},
        {"no vibrator", [](VibrationRecorder& p) { p.hasVibrator = false; }, "no vibrator service"},
        {"effects level without the effect class", [](VibrationRecorder& p) { p.hasEffectClass = false; },
         "DEFAULT_AMPLITUDE"},
    };
    for (const Case& c : cases) {
        phone = std::make_shared<VibrationRecorder>();
        // The phone has to be spoiled before the manager exists, because set-up happens during its
        // creation.
        c.spoil(*phone);
        VibrationManager* manager = nullptr;
        const auto setUpLines = LinesOf([&] { manager = &MakeManager(); });
        ASSERT_EQ(setUpLines.size(), 1u) << c.name;
        EXPECT_NE(setUpLines[0].find(c.logged), std::string::npos) << c.name << ": " << setUpLines[0];
        EXPECT_FALSE(Android_Vibration::IsReady()) << c.name;

        // The count is taken after set-up so that the later calls can be shown to add no lookups:
        // a failed set-up is remembered and not tried again.
        const int queriesAfterSetUp = phone->queries;
        const auto laterLines = LinesOf([&] {
            for (int model = 0; model <= 5; ++model) {
                manager->Vibrate(static_cast<TapticModel>(model));
            }
        });
        EXPECT_TRUE(laterLines.empty()) << c.name;
        EXPECT_TRUE(phone->calls.empty()) << c.name;
        EXPECT_EQ(phone->queries, queriesAfterSetUp) << c.name;
        // The manager has to be gone before the next case creates its own. Destroying only marks
        // the object, and the flush carries it out.
        scene.Destroy(manager->gameObject());
        scene.FlushDestroys();
    }
}

TEST_F(VibrationTest, WithoutABridgeTheManagerStaysQuiet) {
    // No phone is installed here. The sink covers both the creation and the request, so the single
    // line allowed means that Vibrate adds none of its own.
    const auto lines = LinesOf([&] {
        VibrationManager& manager = scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
        manager.Vibrate(TapticModel::heavy);
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no vibrator bridge"), std::string::npos);
}

TEST_F(VibrationTest, HandlesOfOneBridgeAreNeverUsedOnAnother) {
    VibrationManager& manager = MakeManager();
    // Both recorders hand out the same ids, so a handle kept from the first phone would look valid
    // on the second and its call would be recorded there. The empty lists show that no call is
    // made on either.
    auto other = std::make_shared<VibrationRecorder>();
    engine::Vibrator::Use(other);
    manager.Vibrate(TapticModel::heavy);
    EXPECT_TRUE(other->calls.empty());
    EXPECT_TRUE(phone->calls.empty());
}

TEST_F(VibrationTest, TheInstanceIsTheLiveManager) {
    EXPECT_EQ(VibrationManager::Instance(), nullptr);
    VibrationManager& manager = MakeManager();
    EXPECT_EQ(VibrationManager::Instance(), &manager);
    EXPECT_TRUE(Android_Vibration::IsReady());
    scene.Destroy(manager.gameObject());
    // The instance and the bridge's ready state are expected to go together once the destruction
    // is carried out.
    scene.FlushDestroys();
    EXPECT_EQ(VibrationManager::Instance(), nullptr);
    EXPECT_FALSE(Android_Vibration::IsReady());
}

TEST_F(VibrationTest, TheBridgeFillsInWhatItsShortFormsLeaveOut) {
    // Called only for its side effect of setting the bridge up. The calls below go to the bridge
    // directly.
    MakeManager();
    const Timings timings{30, 50};
    Android_Vibration::CreateOneShot(25);
    Android_Vibration::CreateWaveform(timings, 0);
    // The short one-shot form gets the platform's default amplitude, -1 on this phone. The short
    // waveform form passes on just the timings and the repeat index 0, with no amplitudes between
    // them. That makes four calls in all, two for each effect.
    std::vector<Call> expected =
        Effect("createOneShot", {std::int64_t{25}, VibrationRecorder::kDefaultAmplitude});
    for (Call& call : Effect("createWaveform", {timings, std::int32_t{0}})) {
        expected.push_back(std::move(call));
    }
    EXPECT_EQ(phone->calls, expected);

    phone->calls.clear();
    // Below the effects level the same two requests become one plain call each. The default
    // amplitude is dropped and the repeat index 0 is kept.
    phone->apiLevel = 25;
    Android_Vibration::CreateOneShot(25);
    Android_Vibration::CreateWaveform(timings, 0);
    EXPECT_EQ(
        phone->calls,
        (std::vector<Call>{{"vibrate ms", {std::int64_t{25}}, VibrationRecorder::kVibrator},
                           {"vibrate pattern", {timings, std::int32_t{0}}, VibrationRecorder::kVibrator}}));
}

TEST_F(VibrationTest, AnEffectThePlatformRefusesIsToldOnceAndNotPlayed) {
    VibrationManager& manager = MakeManager();
    // The factory calls are still recorded but give back an empty handle, so no "vibrate effect"
    // may follow them.
    phone->makesEffects = false;
    const auto lines = LinesOf([&] {
        manager.Vibrate(TapticModel::heavy);
        manager.Vibrate(TapticModel::heavy);
    });
    // Two refusals give one log line but two factory calls: the message is held back the second
    // time, the attempt is not.
    EXPECT_EQ(lines.size(), 1u);
    ASSERT_EQ(phone->calls.size(), 2u);
    EXPECT_EQ(phone->calls[0].what, "createOneShot");
    EXPECT_EQ(phone->calls[1].what, "createOneShot");
}

TEST_F(VibrationTest, TheSoundManagersVibrationIsTheDefaultOneUnderTheSetting) {
    engine::Vibrator::Use(phone);
    SoundManager& sound = scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    sound.Vibrate();
    sound.OffVibrate();
    sound.Vibrate();
    sound.OnVibrate();
    sound.Vibrate();
    // Three requests give two calls, because the middle one falls between OffVibrate and
    // OnVibrate. No VibrationManager is created, so this path does without it.
    EXPECT_EQ(phone->calls, (std::vector<Call>{{"default", {}, {}}, {"default", {}, {}}}));
}

} // namespace
} // namespace spritz
