#pragma once

#include "game/meta/PrizeType.hpp"

#include <vector>

namespace spritz {

// What one box of the key chest holds.
struct BoxPrize {
    PRIZE_TYPE type = PRIZE_TYPE::MONEY;
    int amount = 0; // money, or 1 for the tool
};

// The prizes of one showing of the chest.
struct ChestDeal {
    int prizeSlot = 1;   // the box holding the top prize, 1...8 (never box 0)
    int topPrizeId = -1; // the tool won there, −1 when every tool is unlocked
    std::vector<BoxPrize> boxes;
};

// Deals `boxCount` boxes. The top prize is the first locked box tool's turn:
// tool 9 while it is locked, else a random locked box tool, else a random
// locked shop tool; with none left it is 75 money. Every other box holds 25
// or 50 money. The slot is drawn first, in every case.
ChestDeal DealChest(const std::vector<int>& lockedBoxTools, const std::vector<int>& lockedShopTools,
                    int boxCount);

} // namespace spritz
