#pragma once

namespace spritz {

// What a box of the key chest or the surprise gift holds.
enum class PRIZE_TYPE { MONEY = 0, TOOL = 1 };

} // namespace spritz
