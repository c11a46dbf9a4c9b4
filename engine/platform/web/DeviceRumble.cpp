#include "engine/platform/DesktopVibrator.hpp"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// The page's vibration (phones' browsers have it; desktop ones mostly do not).
// Called on the main thread, where the page's navigator is. (No === here: the
// body is made a string by the preprocessor, which splits it into "== =".)
// clang-format off (JavaScript)
EM_JS(int, BrowserVibrate, (int milliseconds), {
    if (typeof navigator == "undefined" || typeof navigator.vibrate != "function") {
        return 0;
    }
    // Before the player's first touch the browser refuses, and says so in
    // the console each time.
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) {
        return 0;
    }
    return navigator.vibrate(milliseconds) ? 1 : 0;
});
// clang-format on

} // namespace

bool RumbleDevice(const Rumble& rumble) {
    // A browser vibrator has no strength: any rumble is a full one.
    if (rumble.strength > 0 && BrowserVibrate(static_cast<int>(rumble.milliseconds)) != 0) {
        return true;
    }
    return RumbleFirstGamepad(rumble);
}

} // namespace engine
