#pragma once

// How many spray tools there are, and where the shop's end: ids 0 ...
// kShopToolCount - 1 are the starting tool and the shop's, the rest come out
// of chests. The game and the level generator (the tools' models, and the
// pictures it renders of them) count from here, so a new tool is one edit.

namespace spritz::content {

inline constexpr int kToolCount = 27;
inline constexpr int kShopToolCount = 9;

} // namespace spritz::content
