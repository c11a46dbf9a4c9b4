#pragma once

namespace spritz {

// The mode of the loaded level; held by the level controller, never stored.
enum class GAME_MODE { Normal = 0, Daily = 1, Holiday = 2 };

} // namespace spritz
