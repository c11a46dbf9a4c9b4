#pragma once

#include "engine/platform/VibratorBridge.hpp"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace spritz {

// The operating system's vibrator, reached through the installed
// engine::Vibrator bridge. Set up once by Init(); a set-up that fails is
// logged once and every later call does nothing (until the next Init).
// Before API level 26 the vibrator takes plain durations and patterns and
// amplitudes are dropped; from 26 on each vibration is an effect made by a
// static factory of the effect class.
class Android_Vibration {
  public:
    // The game's own activity on the phone; its "currentActivity" leads to the vibrator.
    static constexpr std::string_view kHostActivityClass = "com.larkspire.spritz.HostActivity";

    static void Init();
    // Forgets every handle (the bridge went, a test ends).
    static void Reset();
    // True once Init found the activity and the vibrator.
    static bool IsReady();

    // The operating system's API level; 0 when the bridge cannot tell.
    static std::int32_t getSDKInt();

    static void CreateOneShot(std::int64_t milliseconds);
    static void CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude);
    static void CreateWaveform(std::span<const std::int64_t> timings, std::int32_t repeat);
    static void CreateWaveform(std::span<const std::int64_t> timings,
                               std::span<const std::int32_t> amplitudes, std::int32_t repeat);
    // Makes an effect with the effect class's static factory `function` and
    // hands it to the vibrator.
    static void CreateVibrationEffect(std::string_view function, std::span<const engine::PlatformValue> args);
    static void OldVibrate(std::int64_t milliseconds);
    static void OldVibrate(std::span<const std::int64_t> pattern, std::int32_t repeat);

    // The game never checks for a vibrator or amplitude control.
    static bool HasVibrator() { return true; }
    static bool HasAmplituideControl() { return true; }
    static void Cancel() {}
    static bool isAndroid() { return true; }
};

} // namespace spritz
