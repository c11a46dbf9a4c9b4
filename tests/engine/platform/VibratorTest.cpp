#include "engine/platform/Vibrator.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/DesktopVibrator.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// A desktop bridge whose pad (when it has one) records the rumbles.
class DesktopVibratorTest : public ::testing::Test {
  protected:
    static constexpr const char* kHostActivity = "org.example.game.HostActivity";
    // The callback uses rumbles and hasPad, which are declared below and so constructed later. It
    // must therefore not be called before the fixture is fully built.
    DesktopVibrator vibrator{kHostActivity, [this](const Rumble& r) {
                                 rumbles.push_back(r);
                                 return hasPad;
                             }};
    std::vector<Rumble> rumbles;
    // The callback's answer. With false the rumble counts as not played by any pad.
    bool hasPad = true;

    // The handles a caller reaches the vibrator through, as on a phone.
    PlatformRef Vibrator() {
        // Each handle is the key to the next: class, activity, service. An empty one anywhere in
        // the chain leaves nothing to vibrate.
        const PlatformRef host = vibrator.FindClass(kHostActivity);
        const PlatformRef activity = vibrator.GetStaticObject(host, "currentActivity");
        return vibrator.GetSystemService(activity, VibratorBridge::kVibratorService);
    }
    PlatformRef Effects() { return vibrator.FindClass(VibratorBridge::kEffectClass); }
};

TEST_F(DesktopVibratorTest, AnswersThePhoneSetUpAsAnEffectsCapableDevice) {
    EXPECT_TRUE(Vibrator());
    std::int32_t level = 0;
    EXPECT_TRUE(vibrator.GetStaticInt(vibrator.FindClass(VibratorBridge::kVersionClass), "SDK_INT", level));
    EXPECT_EQ(level, VibratorBridge::kEffectsApiLevel);
    std::int32_t amplitude = 0;
    EXPECT_TRUE(vibrator.GetStaticInt(Effects(), "DEFAULT_AMPLITUDE", amplitude));
    EXPECT_EQ(amplitude, DesktopVibrator::kDefaultAmplitude);

    // What a phone would not have either is none.
    EXPECT_FALSE(vibrator.FindClass("android.app.NoSuchThing"));
    EXPECT_FALSE(vibrator.FindClass("org.example.other.HostActivity")); // another app's activity
    // The service name is right, but it is asked of the vibrator instead of the activity.
    EXPECT_FALSE(vibrator.GetSystemService(Vibrator(), "vibrator"));
    // Real member names on the wrong class also find nothing, so a lookup depends on the class as
    // well as the name.
    EXPECT_FALSE(vibrator.GetStaticObject(Effects(), "currentActivity"));
    EXPECT_FALSE(vibrator.GetStaticInt(Effects(), "SDK_INT", level));
}

TEST_F(DesktopVibratorTest, AmplitudesMapOntoTheFullRumbleRange) {
    struct Case {
        std::int32_t amplitude;
        std::uint16_t strength;
    };
    // The strength is the amplitude times 257, which takes 255 exactly to 65535 and 200 to 51400.
    // Values outside 0 to 255 are held to the nearest end, so 300 gives 65535 and -7 gives 0. The
    // last entry fixes the default amplitude at 180, as 180 * 257 = 46260.
    const Case cases[] = {
        {255, 0xFFFF}, {1, 257},      {200, 51400}, {140, 35980},
        {0, 0},        {300, 0xFFFF}, {-7, 0},      {DesktopVibrator::kDefaultAmplitude, 46260},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopVibrator::StrengthOf(c.amplitude), c.strength) << c.amplitude;
    }
}

TEST_F(DesktopVibratorTest, EffectsRumbleForTheirLengthAtTheirWeightedStrength) {
    // The length is 64 bits wide and the amplitude 32, as in the Android call. The widths matter,
    // since arguments are matched by type.
    const PlatformValue oneShot[] = {std::int64_t{60}, std::int32_t{200}};
    vibrator.Vibrate(Vibrator(), vibrator.CallStatic(Effects(), "createOneShot", oneShot));

    // 20 ms at 170 then 40 ms at 140: one 60 ms rumble at the time-weighted mean.
    const PlatformValue wave[] = {std::vector<std::int64_t>{20, 40}, std::vector<std::int32_t>{170, 140},
                                  std::int32_t{-1}};
    vibrator.Vibrate(Vibrator(), vibrator.CallStatic(Effects(), "createWaveform", wave));

    const PlatformValue plainWave[] = {std::vector<std::int64_t>{30, 10}, std::int32_t{-1}};
    vibrator.Vibrate(Vibrator(), vibrator.CallStatic(Effects(), "createWaveform", plainWave));

    // The strengths are 43690 and 35980, so the mean is (20 * 43690 + 40 * 35980) / 60 = 38550.
    // The added 0.5 makes the cast round to nearest instead of cutting off.
    const std::uint16_t wavePart = static_cast<std::uint16_t>(
        (20.0 * DesktopVibrator::StrengthOf(170) + 40.0 * DesktopVibrator::StrengthOf(140)) / 60.0 + 0.5);
    EXPECT_EQ(rumbles,
              (std::vector<Rumble>{{DesktopVibrator::StrengthOf(200), 60},
                                   {wavePart, 60},
                                   {DesktopVibrator::StrengthOf(DesktopVibrator::kDefaultAmplitude), 40}}));
    // A played effect is given up, so nothing is left waiting after three of them.
    EXPECT_EQ(vibrator.pendingEffects(), 0u);
}

TEST_F(DesktopVibratorTest, PlainVibrationsUseTheDefaultStrength) {
    const std::uint16_t normal = DesktopVibrator::StrengthOf(DesktopVibrator::kDefaultAmplitude);
    vibrator.Vibrate(Vibrator(), std::int64_t{60});
    // A pattern waits, pulses, waits, pulses: only the pulses are felt.
    const std::int64_t pattern[] = {60, 20, 100, 30};
    // The pulses of 20 and 30 ms merge into one rumble of 50 ms, and the waits of 60 and 100 add
    // nothing. The -1 means no repeat.
    vibrator.Vibrate(Vibrator(), pattern, -1);
    vibrator.VibrateDefault();
    EXPECT_EQ(rumbles, (std::vector<Rumble>{
                           {normal, 60}, {normal, 50}, {normal, DesktopVibrator::kDefaultVibrationMs}}));
}

TEST_F(DesktopVibratorTest, WrongCallsMakeNoEffectAndNoRumble) {
    // The length is passed as 32 bits here. It is refused and not widened.
    const PlatformValue wrongTypes[] = {std::int32_t{60}, std::int32_t{200}};
    const PlatformValue tooFew[] = {std::int64_t{60}};
    // Two lengths but a single amplitude, so the lists cannot be paired.
    const PlatformValue unevenWave[] = {std::vector<std::int64_t>{20, 40}, std::vector<std::int32_t>{170},
                                        std::int32_t{-1}};
    EXPECT_FALSE(vibrator.CallStatic(Effects(), "createOneShot", wrongTypes));
    EXPECT_FALSE(vibrator.CallStatic(Effects(), "createOneShot", tooFew));
    EXPECT_FALSE(vibrator.CallStatic(Effects(), "createWaveform", unevenWave));
    EXPECT_FALSE(vibrator.CallStatic(Effects(), "createPredefined", tooFew));
    const PlatformValue oneShot[] = {std::int64_t{60}, std::int32_t{200}};
    // These arguments are valid, so only the class is at fault.
    EXPECT_FALSE(
        vibrator.CallStatic(vibrator.FindClass(VibratorBridge::kVersionClass), "createOneShot", oneShot));

    // The failed call that follows must not use this effect up, as it is played for real at the
    // end.
    const PlatformRef effect = vibrator.CallStatic(Effects(), "createOneShot", oneShot);
    vibrator.Vibrate(PlatformRef{}, effect);                    // not the vibrator
    vibrator.Vibrate(Vibrator(), PlatformRef{effect.id + 100}); // not an effect
    vibrator.Vibrate(PlatformRef{}, std::int64_t{60});
    vibrator.Vibrate(Vibrator(), std::int64_t{0}); // nothing to feel
    vibrator.Vibrate(Vibrator(), std::int64_t{-60});
    EXPECT_TRUE(rumbles.empty());

    // An effect plays once.
    vibrator.Vibrate(Vibrator(), effect);
    // The first play consumed the effect, so this handle no longer stands for anything and the
    // count stays at one.
    vibrator.Vibrate(Vibrator(), effect);
    EXPECT_EQ(rumbles.size(), 1u);
}

TEST_F(DesktopVibratorTest, AbsurdLengthsAreHeldToWhatARumbleTakes) {
    // Adding the two largest 64-bit lengths would overflow, so the sum has to be limited on the
    // way. The negative entry must neither spoil the effect nor shorten the result.
    const PlatformValue wave[] = {std::vector<std::int64_t>{INT64_MAX, INT64_MAX, -5}, std::int32_t{-1}};
    vibrator.Vibrate(Vibrator(), vibrator.CallStatic(Effects(), "createWaveform", wave));
    ASSERT_EQ(rumbles.size(), 1u);
    // The length ends at the largest signed 32-bit value, although the field itself is unsigned.
    EXPECT_EQ(rumbles[0].milliseconds, static_cast<std::uint32_t>(INT32_MAX));
}

TEST_F(DesktopVibratorTest, EffectsNeverPlayedDoNotPileUp) {
    const PlatformValue oneShot[] = {std::int64_t{60}, std::int32_t{200}};
    for (int i = 0; i < 1000; ++i) {
        // Creation keeps succeeding throughout. With at most 16 effects kept, older ones that were
        // never played have to make room.
        ASSERT_TRUE(vibrator.CallStatic(Effects(), "createOneShot", oneShot));
    }
    EXPECT_LE(vibrator.pendingEffects(), 16u);
}

TEST_F(DesktopVibratorTest, WithoutAGamepadEachVibrationIsADebugLine) {
    hasPad = false;
    // The log level is global, so it is saved here and restored below. Debug must be on for the
    // lines to reach the sink.
    const LogLevel before = Log::Level();
    Log::SetLevel(LogLevel::Debug);
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    vibrator.Vibrate(Vibrator(), std::int64_t{60});
    vibrator.Vibrate(Vibrator(), std::int64_t{20});
    Log::RemoveSink(sink);
    Log::SetLevel(before);

    // The callback is still asked each time, but its answer of false is explained only at the
    // first vibration.
    ASSERT_EQ(lines.size(), 3u); // "no gamepad" once, then one line per vibration
    EXPECT_NE(lines[0].find("no gamepad"), std::string::npos);
    EXPECT_NE(lines[1].find("60 ms"), std::string::npos);
    EXPECT_NE(lines[2].find("20 ms"), std::string::npos);
}

TEST(VibratorTest, TheDefaultVibrationGoesThroughTheInstalledBridge) {
    std::vector<Rumble> rumbles;
    // Relies on no earlier test leaving a bridge installed.
    Vibrator::VibrateDefault(); // none installed: nothing happens
    Vibrator::Use(
        std::make_shared<DesktopVibrator>("org.example.game.HostActivity", [&rumbles](const Rumble& r) {
            rumbles.push_back(r);
            return true;
        }));
    Vibrator::VibrateDefault();
    // The bridge's callback refers to the local list, so it is uninstalled before the test ends.
    // The call after it must add no rumble, which leaves just the middle one.
    Vibrator::Use(nullptr);
    Vibrator::VibrateDefault();
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_EQ(rumbles[0].milliseconds, DesktopVibrator::kDefaultVibrationMs);
    EXPECT_EQ(Vibrator::Bridge(), nullptr);
}

} // namespace
} // namespace engine
