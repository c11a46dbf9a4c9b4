#pragma once

#include "engine/platform/VibratorBridge.hpp"

#include <memory>

namespace engine {

// The vibrator bridge the game runs with. The program installs one at start
// (the desktop bridge, a phone's runtime bridge); tests install a recorder.
// Without one every vibration is skipped.
class Vibrator {
  public:
    // Null uninstalls the bridge.
    static void Use(std::shared_ptr<VibratorBridge> bridge);
    static std::shared_ptr<VibratorBridge> Bridge();

    // The device's default vibration through the installed bridge.
    static void VibrateDefault();
};

} // namespace engine
