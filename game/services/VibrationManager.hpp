#pragma once

#include "engine/core/Component.hpp"
#include "game/core/Singleton.hpp"

#include <array>
#include <cstdint>

namespace spritz {

// Named haptic patterns.
enum class TapticModel : std::int32_t { heavy = 0, medium, light, success, warning, error };

// Plays a haptic pattern through the platform vibrator when the vibration
// setting is on: heavy, medium and light are one pulse, success, warning and
// error a two-step waveform played once.
class VibrationManager : public engine::Component, public Singleton<VibrationManager> {
  public:
    // The live instance, or null.

    // Scratch arrays of the waveforms, overwritten on each call.
    std::array<std::int64_t, 2> timing{};
    std::array<std::int32_t, 2> amp{};
    // A pattern content may set; the game plays what its callers name.
    TapticModel model = TapticModel::heavy;

    // Anything but the six patterns plays nothing.
    void Vibrate(TapticModel taptic);

  protected:
    // Sets up the platform bridge.
    void Awake() override;
    void OnDestroy() override;
};

} // namespace spritz
