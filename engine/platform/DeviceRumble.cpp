/*
 * Passes each rumble to the first gamepad and returns its answer.
 */
#include "engine/platform/DesktopVibrator.hpp"

namespace engine {

bool RumbleDevice(const Rumble& rumble) {
    return RumbleFirstGamepad(rumble);
}

} // namespace engine
