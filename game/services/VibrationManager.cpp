/*
 * Turns a named pattern into one pulse or a two-step waveform and hands it to the
 * Android_Vibration bridge. Awake initialises that bridge before patterns are played, and
 * OnDestroy resets it once no instance is left.
 */
#include "game/services/VibrationManager.hpp"

#include "game/services/Android_Vibration.hpp"
#include "game/services/SoundManager.hpp"

namespace spritz {
namespace {

struct OneShot {
    std::int64_t milliseconds;
    std::int32_t amplitude;
};

struct Waveform {
    std::array<std::int64_t, 2> timings;
    std::array<std::int32_t, 2> amplitudes;
};

// A waveform is played once.
constexpr std::int32_t kNoRepeat = -1;

} // namespace

void VibrationManager::Awake() {
    Android_Vibration::Init();
}

void VibrationManager::OnDestroy() {
    // The bridge is shared: it goes with the last manager.
    if (Instance() == nullptr) {
        Android_Vibration::Reset();
    }
}

void VibrationManager::Vibrate(TapticModel taptic) {
    // Read from the store on each call, so switching vibration off holds from the next pattern on.
    if (!SoundManager::IsVibrateOn()) {
        return;
    }
    const auto oneShot = [](OneShot pulse) {
        Android_Vibration::CreateOneShot(pulse.milliseconds, pulse.amplitude);
    };
    // Captures this because the values are copied into the member arrays, which are then passed to
    // the bridge.
    const auto waveform = [this](const Waveform& wave) {
        timing = wave.timings;
        amp = wave.amplitudes;
        Android_Vibration::CreateWaveform(timing, amp, kNoRepeat);
    };
    switch (taptic) {
    case TapticModel::heavy:
        oneShot({60, 200});
        break;
    case TapticModel::medium:
        oneShot({40, 170});
        break;
    case TapticModel::light:
        oneShot({20, 140});
        break;
    case TapticModel::success:
        // Timings come first, then amplitudes: step one pairs 20 with 170, step two 40 with 140.
        waveform({{20, 40}, {170, 140}});
        break;
    case TapticModel::warning:
        waveform({{60, 40}, {200, 170}});
        break;
    case TapticModel::error:
        waveform({{60, 20}, {200, 140}});
        break;
    }
}

} // namespace spritz
