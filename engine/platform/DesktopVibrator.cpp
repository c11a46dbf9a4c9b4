/*
 * Answers a phone's vibration calls on a machine without that service and turns them into gamepad
 * rumbles. A caller goes from a name to a numbered handle and passes it to the next call, which
 * compares the number. Effects enter a table when made and leave it when played, so a handle plays
 * once. Accepted vibrations meet in Play, which folds their segments into one Rumble for the
 * output function. The SDL start and the opened pad are function statics, shared by all instances.
 */
#include "engine/platform/DesktopVibrator.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The handles the desktop answers with; effects are numbered after them.
enum Handle : std::uint64_t { kHostClass = 1, kVersion, kEffects, kActivity, kVibratorObject, kFirstEffect };

// Effects are made and played in one go; a bridge user that makes effects
// without playing them must not grow the table without end.
constexpr std::size_t kMaxPendingEffects = 16;

// Null stands for a missing argument as well as one of another type, so callers need a single
// check before reading the value.
template <typename T>
const T* Arg(std::span<const PlatformValue> args, std::size_t index) {
    return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

// Starts SDL's game controller support once; false when it cannot start.
bool OpenGamepads() {
    // The static runs the start on the first call only and keeps its result, so a failed start is
    // not tried again.
    static const bool open = [] {
        // Support that is already running is used as it is, without adding to SDL's count of
        // starts.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            return true;
        }
        Log::Info("vibrator: no game controller support ({})", SDL_GetError());
        return false;
    }();
    return open;
}

// Negative lengths are none; absurd ones are held to what a rumble takes.
std::uint32_t ClampMilliseconds(std::int64_t milliseconds) {
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

DesktopVibrator::DesktopVibrator(std::string hostActivityClass)
    : DesktopVibrator(std::move(hostActivityClass), RumbleDevice) {
    // Now rather than at the first vibration: looking for pads takes a while,
    // and the first vibration comes in the middle of a stroke.
    OpenGamepads();
}

// Effect ids start at 6, after the five fixed handles, so an effect can never be mistaken for a
// class or the vibrator. SDL is not touched here.
DesktopVibrator::DesktopVibrator(std::string hostActivityClass, RumbleOutput output)
    : m_hostActivityClass(std::move(hostActivityClass)), m_output(std::move(output)),
      m_nextEffect(kFirstEffect) {}

PlatformRef DesktopVibrator::FindClass(std::string_view className) {
    if (className == m_hostActivityClass) {
        return {kHostClass};
    }
    if (className == kVersionClass) {
        return {kVersion};
    }
    if (className == kEffectClass) {
        return {kEffects};
    }
    return {};
}

PlatformRef DesktopVibrator::GetStaticObject(PlatformRef classRef, std::string_view field) {
    return classRef.id == kHostClass && field == "currentActivity" ? PlatformRef{kActivity} : PlatformRef{};
}

// On false, `value` is left as the caller had it.
bool DesktopVibrator::GetStaticInt(PlatformRef classRef, std::string_view field, std::int32_t& value) {
    if (classRef.id == kVersion && field == "SDK_INT") {
        value = kApiLevel;
        return true;
    }
    if (classRef.id == kEffects && field == "DEFAULT_AMPLITUDE") {
        value = kDefaultAmplitude;
        return true;
    }
    return false;
}

PlatformRef DesktopVibrator::GetSystemService(PlatformRef context, std::string_view name) {
    return context.id == kActivity && name == kVibratorService ? PlatformRef{kVibratorObject} : PlatformRef{};
}

PlatformRef DesktopVibrator::CallStatic(PlatformRef classRef, std::string_view method,
                                        std::span<const PlatformValue> args) {
    if (classRef.id != kEffects) {
        return {};
    }
    if (method == "createOneShot") {
        // Types must match exactly: a length passed as a 32-bit integer gives null here and ends
        // at the warning below.
        const auto* milliseconds = Arg<std::int64_t>(args, 0);
        const auto* amplitude = Arg<std::int32_t>(args, 1);
        if (args.size() == 2 && milliseconds != nullptr && amplitude != nullptr) {
            return MakeEffect({{*milliseconds, *amplitude}});
        }
    } else if (method == "createWaveform") {
        const auto* timings = Arg<std::vector<std::int64_t>>(args, 0);
        const auto* amplitudes = Arg<std::vector<std::int32_t>>(args, 1);
        if (timings != nullptr && args.size() == 2 && Arg<std::int32_t>(args, 1) != nullptr) {
            std::vector<Segment> segments;
            for (const std::int64_t t : *timings) {
                segments.push_back({t, kDefaultAmplitude});
            }
            return MakeEffect(std::move(segments));
        }
        // The sizes must agree because one index walks both lists.
        if (timings != nullptr && amplitudes != nullptr && args.size() == 3 &&
            Arg<std::int32_t>(args, 2) != nullptr && timings->size() == amplitudes->size()) {
            std::vector<Segment> segments;
            for (std::size_t i = 0; i < timings->size(); ++i) {
                segments.push_back({(*timings)[i], (*amplitudes)[i]});
            }
            return MakeEffect(std::move(segments));
        }
    }
    Log::Warning("vibrator: {}.{} takes no such {} arguments", kEffectClass, method, args.size());
    return {};
}

PlatformRef DesktopVibrator::MakeEffect(std::vector<Segment> segments) {
    if (m_effects.size() >= kMaxPendingEffects) {
        // Ids only grow and the map is sorted by id, so the first entry is the oldest. With
        // effects 6 to 21 waiting, making number 22 drops 6; playing 6 later only logs a warning.
        m_effects.erase(m_effects.begin());
    }
    const std::uint64_t id = m_nextEffect++;
    m_effects.emplace(id, std::move(segments));
    return {id};
}

void DesktopVibrator::Vibrate(PlatformRef vibrator, PlatformRef effect) {
    const auto found = m_effects.find(effect.id);
    if (vibrator.id != kVibratorObject || found == m_effects.end()) {
        Log::Warning("vibrator: no such vibrator or effect");
        return;
    }
    // The segments are moved out first because erasing destroys the stored vector. The entry is
    // gone before the output function runs.
    const std::vector<Segment> segments = std::move(found->second);
    m_effects.erase(found);
    Play(segments);
}

void DesktopVibrator::Vibrate(PlatformRef vibrator, std::int64_t milliseconds) {
    if (vibrator.id != kVibratorObject) {
        Log::Warning("vibrator: no such vibrator");
        return;
    }
    Play({{milliseconds, kDefaultAmplitude}});
}

void DesktopVibrator::Vibrate(PlatformRef vibrator, std::span<const std::int64_t> pattern,
                              std::int32_t repeat) {
    if (vibrator.id != kVibratorObject) {
        Log::Warning("vibrator: no such vibrator");
        return;
    }
    if (repeat >= 0) {
        // A pad cannot loop on its own; the game only ever plays patterns once.
        Log::Debug("vibrator: repeating patterns play once on a desktop");
    }
    // The pattern alternates waits and pulses, starting with a wait; a pad
    // feels only the pulses, played as one rumble of their total length.
    std::vector<Segment> segments;
    // Odd positions are the pulses: {0, 100, 50, 200} keeps 100 and 200, a rumble of 300 ms. An
    // empty or one-entry pattern leaves no segments, and Play then does nothing.
    for (std::size_t i = 1; i < pattern.size(); i += 2) {
        segments.push_back({pattern[i], kDefaultAmplitude});
    }
    Play(segments);
}

void DesktopVibrator::VibrateDefault() {
    Play({{kDefaultVibrationMs, kDefaultAmplitude}});
}

std::uint16_t DesktopVibrator::StrengthOf(std::int32_t amplitude) {
    // The default is tested before clamping, as its -1 would otherwise become 0 and be silent.
    // Other values are held to the range: 300 counts as 255.
    const std::int32_t level =
        amplitude == kDefaultAmplitude ? kDefaultAmplitudeAs : std::clamp(amplitude, 0, 255);
    // One amplitude step is 257 of strength: 180 gives 46260 and 255 gives 65535.
    return static_cast<std::uint16_t>(std::lround(level * 65535.0 / 255.0));
}

void DesktopVibrator::Play(const std::vector<Segment>& segments) {
    // A pad plays one strength at a time: the segments become one rumble of
    // their whole length at their time-weighted strength.
    std::int64_t total = 0;
    // Sum of length times strength. 100 ms at amplitude 255 and 300 ms at 0 give 6553500 over 400
    // ms, a strength of 16384 after rounding.
    double weighted = 0.0;
    for (const Segment& s : segments) {
        // Clamped one by one, so a negative length counts as zero instead of shortening the
        // others.
        const std::int64_t length = ClampMilliseconds(s.milliseconds);
        total += length;
        weighted += static_cast<double>(length) * StrengthOf(s.amplitude);
    }
    // Covers an empty list too, and keeps the division below from dividing by zero.
    if (total <= 0) {
        return;
    }
    // A weighted average cannot exceed its largest strength, so it fits 16 bits. The total is
    // clamped again because several long segments can add up past the limit.
    const Rumble rumble{static_cast<std::uint16_t>(std::lround(weighted / static_cast<double>(total))),
                        ClampMilliseconds(total)};
    // Calling an empty std::function would throw, hence the test before the call.
    if (m_output && m_output(rumble)) {
        return;
    }
    if (!m_toldNoGamepad) {
        Log::Info("vibrator: no gamepad to rumble; vibrations go to the debug log");
        m_toldNoGamepad = true;
    }
    Log::Debug("vibrator: {} ms at strength {}", rumble.milliseconds, rumble.strength);
}

bool RumbleFirstGamepad(const Rumble& rumble) {
    static SDL_GameController* pad = nullptr;
    if (!OpenGamepads()) {
        return false;
    }
    // An unplugged pad is closed and forgotten, so the search below runs again.
    if (pad != nullptr && SDL_GameControllerGetAttached(pad) == SDL_FALSE) {
        SDL_GameControllerClose(pad);
        pad = nullptr;
    }
    // The null test skips the search while a pad is open and ends it at the first one that opens;
    // a pad that fails to open is passed over.
    for (int i = 0; pad == nullptr && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            pad = SDL_GameControllerOpen(i);
        }
    }
    // SDL answers 0 for success, so a pad that cannot rumble also gives false and Play falls back
    // to the log.
    return pad != nullptr &&
           SDL_GameControllerRumble(pad, rumble.strength, rumble.strength, rumble.milliseconds) == 0;
}

} // namespace engine
