/*
 * Checks the dealing of the nine chest boxes over many random seeds. One test fixes which prizes
 * are permitted for a given set of locked tools and must hold for each seed; the other counts
 * outcomes to show that the permitted ones do turn up. Seeding before each deal makes a failure
 * repeatable.
 */
#include "game/meta/ChestPrizes.hpp"

#include "engine/core/Random.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace spritz {
namespace {

// The ids from first up to but not including end, so Range(9, 27) gives the 18 ids 9 to 26. end
// must not be below first, as the difference becomes the vector's size.
std::vector<int> Range(int first, int end) {
    std::vector<int> ids(static_cast<std::size_t>(end - first));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

struct DealCase {
    std::string name;
    std::vector<int> lockedBox;
    std::vector<int> lockedShop;
    std::vector<int> possibleTop; // empty: money is the top prize
};

TEST(ChestPrizes, TheTopPrizeIsToolNineFirstThenALockedToolThenMoney) {
    // The order of preference shows in the rows: tool 9 while it is locked, then another locked
    // box tool, and a shop tool only when no box tool is left. In the third row shop tool 2 is
    // locked too, yet it is not a possible prize.
    const std::vector<DealCase> cases = {
        {"every box tool locked", Range(9, 27), Range(1, 9), {9}},
        {"tool 9 locked among others", {9, 14, 20}, {}, {9}},
        {"tool 9 won", {10, 15}, {2}, {10, 15}},
        {"box tools all won, shop tools left", {}, {3, 6}, {3, 6}},
        {"every tool won", {}, {}, {}},
    };
    for (const DealCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            engine::Random::Seed(seed);
            const ChestDeal deal = DealChest(c.lockedBox, c.lockedShop, 9);
            // These are assertions that stop the test, because the slot is used as an index just
            // below.
            ASSERT_EQ(deal.boxes.size(), 9u);
            ASSERT_GE(deal.prizeSlot, 1);
            ASSERT_LE(deal.prizeSlot, 8);
            const BoxPrize& top = deal.boxes[static_cast<std::size_t>(deal.prizeSlot)];
            if (c.possibleTop.empty()) {
                EXPECT_EQ(deal.topPrizeId, -1);
                EXPECT_EQ(top.type, PRIZE_TYPE::MONEY);
                // 75 is more than the 25 or 50 of an ordinary box, so the top prize stands out
                // even when it is money.
                EXPECT_EQ(top.amount, 75);
            } else {
                EXPECT_NE(std::find(c.possibleTop.begin(), c.possibleTop.end(), deal.topPrizeId),
                          c.possibleTop.end())
                    << deal.topPrizeId;
                EXPECT_EQ(top.type, PRIZE_TYPE::TOOL);
                EXPECT_EQ(top.amount, 1);
            }
            for (int i = 0; i < 9; ++i) {
                if (i == deal.prizeSlot) {
                    continue;
                }
                const BoxPrize& box = deal.boxes[static_cast<std::size_t>(i)];
                EXPECT_EQ(box.type, PRIZE_TYPE::MONEY);
                EXPECT_TRUE(box.amount == 25 || box.amount == 50) << box.amount;
            }
        }
    }
}

TEST(ChestPrizes, EverySlotButBoxZeroAndEveryCandidateComeUp) {
    std::vector<int> slots(9, 0);
    // Indexed by tool id, with room for 0 to 26. Box tools are locked in each deal here, so the
    // top prize is a tool and its id is not the -1 that stands for money.
    std::vector<int> tops(27, 0);
    std::vector<int> amounts(2, 0);
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        engine::Random::Seed(seed);
        const ChestDeal deal = DealChest({11, 12, 13}, {}, 9);
        ++slots[static_cast<std::size_t>(deal.prizeSlot)];
        ++tops[static_cast<std::size_t>(deal.topPrizeId)];
        // Box 0 cannot be the prize slot, so it holds ordinary money in each deal and is a steady
        // place to count the two amounts.
        ++amounts[deal.boxes[0].amount == 25 ? 0 : 1];
    }
    EXPECT_EQ(slots[0], 0);
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_GT(slots[static_cast<std::size_t>(slot)], 0) << slot;
    }
    for (int tool : {11, 12, 13}) {
        EXPECT_GT(tops[static_cast<std::size_t>(tool)], 0) << tool;
    }
    EXPECT_GT(amounts[0], 0);
    EXPECT_GT(amounts[1], 0);
}

} // namespace
} // namespace spritz
