#pragma once

#include <functional>

namespace spritz {

// The two screens of the ad flow, which the play scene's builder wires to its
// popup host: the waiting cover while an ad is prepared or shown, and the
// message that no video can be offered. Unset members show nothing.
struct AdScreens {
    std::function<void()> showWaiting;
    std::function<void()> hideWaiting;
    std::function<void()> showMessage;
};

} // namespace spritz
