#pragma once

#include "engine/platform/VibratorBridge.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// One rumble of a gamepad: both motors at `strength` (0..0xFFFF).
struct Rumble {
    std::uint16_t strength = 0;
    std::uint32_t milliseconds = 0;
    friend bool operator==(const Rumble&, const Rumble&) = default;
};

// The vibrator bridge of a desktop: it answers the phone's calls itself (the
// host activity class it is given, the "vibrator" service, API level 26 with
// its effect class)
// and turns each vibration into a gamepad rumble. A machine without a
// gamepad gets a debug line in the log instead.
class DesktopVibrator : public VibratorBridge {
  public:
    // Plays a rumble; false when there was no gamepad to take it.
    using RumbleOutput = std::function<bool(const Rumble&)>;

    // The API level the desktop plays.
    static constexpr std::int32_t kApiLevel = kEffectsApiLevel;
    // The platform's "DEFAULT_AMPLITUDE", and what a rumble makes of it.
    static constexpr std::int32_t kDefaultAmplitude = -1;
    static constexpr std::int32_t kDefaultAmplitudeAs = 180;
    static constexpr std::uint32_t kDefaultVibrationMs = 400;

    // `hostActivityClass` is the phone's class of the game's own activity
    // ("org.example.game.HostActivity"). The default output is RumbleDevice.
    explicit DesktopVibrator(std::string hostActivityClass);
    DesktopVibrator(std::string hostActivityClass, RumbleOutput output);

    PlatformRef FindClass(std::string_view className) override;
    PlatformRef GetStaticObject(PlatformRef classRef, std::string_view field) override;
    bool GetStaticInt(PlatformRef classRef, std::string_view field, std::int32_t& value) override;
    PlatformRef GetSystemService(PlatformRef context, std::string_view name) override;
    PlatformRef CallStatic(PlatformRef classRef, std::string_view method,
                           std::span<const PlatformValue> args) override;
    void Vibrate(PlatformRef vibrator, PlatformRef effect) override;
    void Vibrate(PlatformRef vibrator, std::int64_t milliseconds) override;
    void Vibrate(PlatformRef vibrator, std::span<const std::int64_t> pattern, std::int32_t repeat) override;
    void VibrateDefault() override;

    // Amplitude 1..255 (or the default amplitude) as rumble strength.
    static std::uint16_t StrengthOf(std::int32_t amplitude);
    // Effects made but not yet played.
    std::size_t pendingEffects() const { return m_effects.size(); }

  private:
    struct Segment {
        std::int64_t milliseconds;
        std::int32_t amplitude;
    };

    PlatformRef MakeEffect(std::vector<Segment> segments);
    void Play(const std::vector<Segment>& segments);

    std::string m_hostActivityClass;
    RumbleOutput m_output;
    std::map<std::uint64_t, std::vector<Segment>> m_effects;
    std::uint64_t m_nextEffect;
    bool m_toldNoGamepad = false;
};

// Rumbles the first attached SDL game controller; false when there is none.
bool RumbleFirstGamepad(const Rumble& rumble);

// The machine's own way to vibrate: in a browser its vibration where it has
// one (a phone's), else the first gamepad.
bool RumbleDevice(const Rumble& rumble);

} // namespace engine
