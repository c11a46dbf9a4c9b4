#pragma once

#include <algorithm>
#include <limits>

namespace spritz {

// Money, keys, levels and counters may grow without bound in play; at the int
// limits they stay there instead of wrapping round to the other sign (a level
// that wrapped would store a negative level and send the player back).
inline int SaturatingAdd(int value, long long amount) {
    const long long result = static_cast<long long>(value) + amount;
    return static_cast<int>(
        std::clamp<long long>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace spritz
