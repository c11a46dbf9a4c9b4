/*
 * Drives the system vibrator through handles fetched once from the installed bridge and kept in
 * one static state. Init must succeed first; after that each call checks that the same bridge is
 * still installed, and otherwise does nothing. The API level then picks the path: below the
 * effects level a plain duration or pattern goes to the vibrator, from that level on a static
 * factory makes an effect object that is handed over.
 */
#include "game/services/Android_Vibration.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Vibrator.hpp"

#include <memory>

namespace spritz {
namespace {

using engine::PlatformRef;
using engine::PlatformValue;
using engine::VibratorBridge;

// The handles belong together and are replaced as a whole; ready is set only when the set-up went
// through to its end.
struct BridgeState {
    // The bridge the handles came from: they mean nothing to another one.
    std::weak_ptr<VibratorBridge> bridge;
    PlatformRef hostPlayerClass;
    PlatformRef currentActivity;
    PlatformRef vibrator;
    PlatformRef versionClass;
    PlatformRef vibrationEffectClass;
    std::int32_t defaultAmplitude = 0;
    bool ready = false;
    bool effectFailureLogged = false;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

// The bridge of a finished set-up that is still the one installed.
std::shared_ptr<VibratorBridge> ReadyBridge() {
    const BridgeState& s = State();
    if (!s.ready) {
        return nullptr;
    }
    auto bridge = s.bridge.lock();
    // A bridge that is alive but no longer installed is refused as well, since its handles would
    // not fit the new one.
    return bridge != nullptr && bridge == engine::Vibrator::Bridge() ? bridge : nullptr;
}

// Each step needs the handle from the one before: activity, then vibrator, then API level. The
// first failure leaves the state not ready, which silences all later calls.
bool SetUp(VibratorBridge& bridge, BridgeState& s) {
    s.hostPlayerClass = bridge.FindClass(Android_Vibration::kHostActivityClass);
    s.currentActivity = bridge.GetStaticObject(s.hostPlayerClass, "currentActivity");
    if (!s.currentActivity) {
        engine::Log::Error("vibration: no current activity from {}; vibration is off",
                           Android_Vibration::kHostActivityClass);
        return false;
    }
    s.vibrator = bridge.GetSystemService(s.currentActivity, VibratorBridge::kVibratorService);
    if (!s.vibrator) {
        engine::Log::Error("vibration: the system has no vibrator service; vibration is off");
        return false;
    }
    s.versionClass = bridge.FindClass(VibratorBridge::kVersionClass);
    std::int32_t level = 0;
    if (!bridge.GetStaticInt(s.versionClass, "SDK_INT", level)) {
        engine::Log::Error("vibration: the system's API level is unknown; vibration is off");
        return false;
    }
    // Older systems are ready without the effect class; its handle stays empty, and
    // CreateVibrationEffect checks for that.
    if (level < VibratorBridge::kEffectsApiLevel) {
        return true;
    }
    s.vibrationEffectClass = bridge.FindClass(VibratorBridge::kEffectClass);
    if (!bridge.GetStaticInt(s.vibrationEffectClass, "DEFAULT_AMPLITUDE", s.defaultAmplitude)) {
        engine::Log::Error("vibration: API level {} without {}.DEFAULT_AMPLITUDE; vibration is off", level,
                           VibratorBridge::kEffectClass);
        return false;
    }
    return true;
}

} // namespace

void Android_Vibration::Init() {
    // Clears old handles first, so a failed set-up cannot leave earlier ones in use; it also lets
    // an effect failure be logged again.
    Reset();
    BridgeState& s = State();
    const auto bridge = engine::Vibrator::Bridge();
    if (bridge == nullptr) {
        engine::Log::Warning("vibration: no vibrator bridge installed; vibration is off");
        return;
    }
    // Held weakly, so this state does not keep a removed bridge alive.
    s.bridge = bridge;
    s.ready = SetUp(*bridge, s);
}

void Android_Vibration::Reset() {
    State() = BridgeState{};
}

bool Android_Vibration::IsReady() {
    return ReadyBridge() != nullptr;
}

std::int32_t Android_Vibration::getSDKInt() {
    const auto bridge = ReadyBridge();
    std::int32_t level = 0;
    // A level of 0 sends callers down the old path, which itself does nothing without a ready
    // bridge.
    if (bridge == nullptr || !bridge->GetStaticInt(State().versionClass, "SDK_INT", level)) {
        return 0;
    }
    return level;
}

// With the effects level at 26, a call for 50 ms on level 25 becomes OldVibrate(50); on level 26
// it becomes createOneShot with 50 and the default amplitude read during set-up.
void Android_Vibration::CreateOneShot(std::int64_t milliseconds) {
    if (getSDKInt() < VibratorBridge::kEffectsApiLevel) {
        OldVibrate(milliseconds);
        return;
    }
    CreateOneShot(milliseconds, State().defaultAmplitude);
}

void Android_Vibration::CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
    if (getSDKInt() < VibratorBridge::kEffectsApiLevel) {
        OldVibrate(milliseconds);
        return;
    }
    const PlatformValue args[] = {milliseconds, amplitude};
    CreateVibrationEffect("createOneShot", args);
}

void Android_Vibration::CreateWaveform(std::span<const std::int64_t> timings, std::int32_t repeat) {
    if (getSDKInt() < VibratorBridge::kEffectsApiLevel) {
        OldVibrate(timings, repeat);
        return;
    }
    // The argument list owns a copy of the timings, made from the caller's span.
    const PlatformValue args[] = {std::vector<std::int64_t>(timings.begin(), timings.end()), repeat};
    CreateVibrationEffect("createWaveform", args);
}

void Android_Vibration::CreateWaveform(std::span<const std::int64_t> timings,
                                       std::span<const std::int32_t> amplitudes, std::int32_t repeat) {
    if (getSDKInt() < VibratorBridge::kEffectsApiLevel) {
        // The old vibrator has no amplitudes: the timings become the pattern.
        OldVibrate(timings, repeat);
        return;
    }
    // Timings, amplitudes, repeat: this order selects the three-argument createWaveform, whose
    // arrays must be equally long.
    const PlatformValue args[] = {std::vector<std::int64_t>(timings.begin(), timings.end()),
                                  std::vector<std::int32_t>(amplitudes.begin(), amplitudes.end()), repeat};
    CreateVibrationEffect("createWaveform", args);
}

void Android_Vibration::CreateVibrationEffect(std::string_view function,
                                              std::span<const PlatformValue> args) {
    const auto bridge = ReadyBridge();
    BridgeState& s = State();
    // Also covers a direct call on a system below the effects level, where no effect class was
    // looked up.
    if (bridge == nullptr || !s.vibrationEffectClass) {
        return;
    }
    const PlatformRef effect = bridge->CallStatic(s.vibrationEffectClass, function, args);
    if (!effect) {
        // Said once: the stroke asks for a vibration every few tenths of a second.
        if (!s.effectFailureLogged) {
            engine::Log::Warning("vibration: {}.{} made no effect", VibratorBridge::kEffectClass, function);
            s.effectFailureLogged = true;
        }
        return;
    }
    bridge->Vibrate(s.vibrator, effect);
}

void Android_Vibration::OldVibrate(std::int64_t milliseconds) {
    if (const auto bridge = ReadyBridge()) {
        bridge->Vibrate(State().vibrator, milliseconds);
    }
}

// The repeat value is passed on unchanged: on Android it is the index in the pattern to repeat
// from, or -1 for no repeat.
void Android_Vibration::OldVibrate(std::span<const std::int64_t> pattern, std::int32_t repeat) {
    if (const auto bridge = ReadyBridge()) {
        bridge->Vibrate(State().vibrator, pattern, repeat);
    }
}

} // namespace spritz
