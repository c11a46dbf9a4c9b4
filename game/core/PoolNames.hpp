#pragma once

#include <string_view>

namespace spritz {

// The object pool's names of the game's pooled effects; the level controller
// preloads both.
inline constexpr std::string_view kMoneyCollectPool = "MoneyCollect"; // a flying coin, 5 money
inline constexpr std::string_view kEffectStarPool = "EffectStar";     // a burst of stars at a pickup

} // namespace spritz
