#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A handle to an object or a class on the platform's side (the phone's
// runtime, or what a desktop bridge plays in its place). Zero is none.
struct PlatformRef {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(const PlatformRef&, const PlatformRef&) = default;
};

// One argument of a call into the platform, typed as the platform sees it:
// the width of an integer is part of the call's signature there.
using PlatformValue =
    std::variant<std::int32_t, std::int64_t, std::vector<std::int64_t>, std::vector<std::int32_t>>;

// The calls the game makes into the platform's runtime to reach the
// operating system's vibrator. A bridge answers none (a zero handle or an
// empty value) for anything it does not know; callers treat that as absent.
class VibratorBridge {
  public:
    // The platform's names the calls use. (The host activity class, whose
    // "currentActivity" leads to the vibrator, is the game's own: its caller
    // names it.)
    static constexpr std::string_view kVersionClass = "android.os.Build$VERSION";
    static constexpr std::string_view kEffectClass = "android.os.VibrationEffect";
    static constexpr std::string_view kVibratorService = "vibrator";
    // The first API level with vibration effects (and amplitudes).
    static constexpr std::int32_t kEffectsApiLevel = 26;

    VibratorBridge() = default;
    VibratorBridge(const VibratorBridge&) = delete;
    VibratorBridge& operator=(const VibratorBridge&) = delete;
    virtual ~VibratorBridge() = default;

    // A platform class by its full name ("android.os.VibrationEffect").
    virtual PlatformRef FindClass(std::string_view className) = 0;
    // A static object field of a class (the host activity's "currentActivity").
    virtual PlatformRef GetStaticObject(PlatformRef classRef, std::string_view field) = 0;
    // A static int field ("SDK_INT", "DEFAULT_AMPLITUDE"); false when there is none.
    virtual bool GetStaticInt(PlatformRef classRef, std::string_view field, std::int32_t& value) = 0;
    // context.getSystemService(name).
    virtual PlatformRef GetSystemService(PlatformRef context, std::string_view name) = 0;
    // A static factory of a class ("createOneShot", "createWaveform") with
    // its arguments; the object it returns.
    virtual PlatformRef CallStatic(PlatformRef classRef, std::string_view method,
                                   std::span<const PlatformValue> args) = 0;

    // The vibrator's three "vibrate" calls: with an effect, for a duration,
    // and with an off/on pattern repeated from index `repeat` (-1: once).
    virtual void Vibrate(PlatformRef vibrator, PlatformRef effect) = 0;
    virtual void Vibrate(PlatformRef vibrator, std::int64_t milliseconds) = 0;
    virtual void Vibrate(PlatformRef vibrator, std::span<const std::int64_t> pattern,
                         std::int32_t repeat) = 0;

    // The device's default vibration, with no handles at all.
    virtual void VibrateDefault() = 0;
};

} // namespace engine
