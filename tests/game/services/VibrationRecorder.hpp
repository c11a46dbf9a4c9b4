/*
 * Stands in for the phone's vibration service so that tests can see what the game asks of it.
 * Lookups answer with fixed handles and raise a counter, while calls that make an effect or
 * vibrate are appended to a list without touching that counter. The handles form a chain: the host
 * class leads to the activity and the activity to the vibrator, so one missing link leaves the
 * later lookups empty too.
 */
#pragma once

#include "engine/platform/VibratorBridge.hpp"
#include "game/services/Android_Vibration.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace spritz::testing {

// A platform bridge that plays a phone of a chosen API level and records the
// calls the game makes into it, in order. Each field can be taken away to
// play a phone that lacks it.
class VibrationRecorder : public engine::VibratorBridge {
  public:
    // The ids differ from one another, so the recorded target shows which object was called and a
    // lookup made with the wrong handle fails.
    static constexpr engine::PlatformRef kHost{1};
    static constexpr engine::PlatformRef kVersion{2};
    static constexpr engine::PlatformRef kEffects{3};
    static constexpr engine::PlatformRef kActivity{4};
    static constexpr engine::PlatformRef kVibrator{5};
    // Effects all share this handle. Which effect was played can only be told from the factory
    // call recorded before it.
    static constexpr engine::PlatformRef kEffect{6};
    static constexpr std::int32_t kDefaultAmplitude = -1;

    // These fields are read at the moment of a call, so a change made after the phone is installed
    // takes effect at once.
    std::int32_t apiLevel = 26;
    bool hasActivity = true;
    bool hasVibrator = true;
    bool hasEffectClass = true;
    bool makesEffects = true;

    // One call into the platform, with its arguments.
    struct Call {
        std::string what; // "createOneShot", "vibrate effect", "vibrate ms", "vibrate pattern", "default"
        std::vector<engine::PlatformValue> args;
        engine::PlatformRef target; // the class or vibrator called

        // Lets tests compare whole call lists, where the order, the argument values and the target
        // all have to match.
        friend bool operator==(const Call&, const Call&) = default;
    };
    std::vector<Call> calls;
    int queries = 0; // class lookups, static reads and service lookups

    engine::PlatformRef FindClass(std::string_view className) override {
        ++queries;
        if (className == Android_Vibration::kHostActivityClass) {
            return kHost;
        }
        if (className == kVersionClass) {
            return kVersion;
        }
        // The class is found whatever the API level is. A low level shows only in SDK_INT and in
        // the missing DEFAULT_AMPLITUDE.
        return className == kEffectClass && hasEffectClass ? kEffects : engine::PlatformRef{};
    }
    engine::PlatformRef GetStaticObject(engine::PlatformRef classRef, std::string_view field) override {
        ++queries;
        return classRef == kHost && field == "currentActivity" && hasActivity ? kActivity
                                                                              : engine::PlatformRef{};
    }
    // On failure `value` is left as the caller set it, so the caller has to look at the returned
    // flag.
    bool GetStaticInt(engine::PlatformRef classRef, std::string_view field, std::int32_t& value) override {
        ++queries;
        if (classRef == kVersion && field == "SDK_INT") {
            value = apiLevel;
            return true;
        }
        if (classRef == kEffects && field == "DEFAULT_AMPLITUDE" && apiLevel >= kEffectsApiLevel) {
            value = kDefaultAmplitude;
            return true;
        }
        return false;
    }
    engine::PlatformRef GetSystemService(engine::PlatformRef context, std::string_view name) override {
        ++queries;
        // An empty context, as given when there is no activity, never matches kActivity, so a
        // phone without an activity gives no vibrator either.
        return context == kActivity && name == kVibratorService && hasVibrator ? kVibrator
                                                                               : engine::PlatformRef{};
    }
    engine::PlatformRef CallStatic(engine::PlatformRef classRef, std::string_view method,
                                   std::span<const engine::PlatformValue> args) override {
        // Recorded before the refusal is decided, so an attempt that makes no effect still shows
        // in the list. The arguments are copied because the span only borrows the caller's memory.
        calls.push_back({std::string(method), {args.begin(), args.end()}, classRef});
        return makesEffects ? kEffect : engine::PlatformRef{};
    }
    void Vibrate(engine::PlatformRef vibrator, engine::PlatformRef effect) override {
        // The id is stored as a 64-bit value, and an expected call has to use the same type to
        // compare equal.
        calls.push_back({"vibrate effect", {static_cast<std::int64_t>(effect.id)}, vibrator});
    }
    void Vibrate(engine::PlatformRef vibrator, std::int64_t milliseconds) override {
        calls.push_back({"vibrate ms", {milliseconds}, vibrator});
    }
    void Vibrate(engine::PlatformRef vibrator, std::span<const std::int64_t> pattern,
                 std::int32_t repeat) override {
        calls.push_back({"vibrate pattern",
                         {std::vector<std::int64_t>(pattern.begin(), pattern.end()), repeat},
                         vibrator});
    }
    // This call is given no vibrator handle, so its target stays empty.
    void VibrateDefault() override { calls.push_back({"default", {}, {}}); }
};

} // namespace spritz::testing
