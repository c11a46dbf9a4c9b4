/*
 * Draws the prize slot, picks the tool for it, then fills the boxes in index order, so the random
 * draws happen in a fixed sequence. The slot has a box of its own only when boxCount is above it;
 * nine boxes cover every slot.
 */
#include "game/meta/ChestPrizes.hpp"

#include "engine/core/Random.hpp"

#include <algorithm>
#include <cstddef>

namespace spritz {

namespace {
constexpr int kFirstBoxTool = 9;
constexpr int kTopMoney = 75;
constexpr int kSmallMoney = 25;
constexpr int kMiddleMoney = 50;
constexpr int kSlotsEnd = 9; // the slot is drawn from 1...8
} // namespace

ChestDeal DealChest(const std::vector<int>& lockedBoxTools, const std::vector<int>& lockedShopTools,
                    int boxCount) {
    ChestDeal deal;
    deal.prizeSlot = engine::Random::Range(1, kSlotsEnd);
    const std::vector<int>& candidates = lockedBoxTools.empty() ? lockedShopTools : lockedBoxTools;
    if (!candidates.empty()) {
        // The search runs on whichever list was chosen: {7, 9, 11} gives tool 9 without a draw,
        // {7, 11} draws index 0 or 1.
        const auto first = std::find(candidates.begin(), candidates.end(), kFirstBoxTool);
        const std::size_t index =
            first != candidates.end()
                ? static_cast<std::size_t>(first - candidates.begin())
                : static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        deal.topPrizeId = candidates[index];
    }
    for (int i = 0; i < boxCount; ++i) {
        if (i == deal.prizeSlot) {
            // A topPrizeId still at -1 means both lists were empty.
            deal.boxes.push_back(deal.topPrizeId >= 0 ? BoxPrize{PRIZE_TYPE::TOOL, 1}
                                                      : BoxPrize{PRIZE_TYPE::MONEY, kTopMoney});
        } else {
            deal.boxes.push_back(
                BoxPrize{PRIZE_TYPE::MONEY, engine::Random::Range(0, 2) == 0 ? kSmallMoney : kMiddleMoney});
        }
    }
    return deal;
}

} // namespace spritz
