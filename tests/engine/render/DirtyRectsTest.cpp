/*
 * Checks how changed rectangles are collected for upload, first against exact expected results and
 * then against a plain map of changed texels. Each test builds a fresh list, adds rectangles to it
 * and reads back what was kept. Merging may cover texels that nobody changed, but it must not drop
 * a changed one. Order within the list is not part of the contract, so the results are compared
 * without it.
 */
#include "engine/render/DirtyRects.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace engine {
namespace {

using testing::UnorderedElementsAreArray;

// Two rectangles merge when their common box holds no more texels than both together. The first
// case gives a 10 by 9 box, 90 texels against 64 + 64. In the bridge case the outer two stay apart
// at first (48 against 32). The bridge then joins the left one (36 against 40), and that result
// joins the right one (48 against 52), so a grown rectangle has to be tried again.
TEST(DirtyRectsTest, MergesOnlyWhereOneRectangleSendsNoMoreTexels) {
    struct Case {
        const char* what;
        std::vector<RectInt> added;
        std::vector<RectInt> kept;
    };
    const Case cases[] = {
        {"overlapping squares become one", {{10, 10, 8, 8}, {12, 11, 8, 8}}, {{10, 10, 10, 9}}},
        {"side by side become one", {{0, 0, 4, 4}, {4, 0, 4, 4}}, {{0, 0, 8, 4}}},
        {"far apart stay apart", {{0, 0, 4, 4}, {40, 40, 4, 4}}, {{0, 0, 4, 4}, {40, 40, 4, 4}}},
        {"one inside another adds nothing", {{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
        {"a bridge joins the two it touches", {{0, 0, 4, 4}, {8, 0, 4, 4}, {3, 0, 6, 4}}, {{0, 0, 12, 4}}},
        {"empty rectangles are ignored", {{5, 5, 0, 3}, {1, 1, 2, 2}}, {{1, 1, 2, 2}}},
        // A radius 20 stamp at x = 5 of a 2048 wide layer, wrapping: its two
        // columns of blocks at both sides, not the band between them.
        {"a stamp wrapping the x edge",
         {{2033, 100, 15, 41}, {0, 100, 26, 41}},
         {{2033, 100, 15, 41}, {0, 100, 26, 41}}},
        {"a stamp wrapping a corner",
         {{2033, 2033, 15, 15}, {0, 2033, 26, 15}, {2033, 0, 15, 26}, {0, 0, 26, 26}},
         {{2033, 2033, 15, 15}, {0, 2033, 26, 15}, {2033, 0, 15, 26}, {0, 0, 26, 26}}},
    };
    for (const Case& c : cases) {
        DirtyRects dirty;
        for (const RectInt& rect : c.added) {
            dirty.Add(rect);
        }
        EXPECT_THAT(dirty.rects(), UnorderedElementsAreArray(c.kept)) << c.what;
    }
}

// Random edits, more than it keeps apart: every changed texel is still in a
// rectangle, and the count stays within its bound.
TEST(DirtyRectsTest, NeverLosesATexelWhenItMustMerge) {
    constexpr int kSize = 64;
    // A fixed seed repeats the same edits on every run with the same standard library, so a
    // reported round can be reproduced.
    std::mt19937 random(5);
    for (int round = 0; round < 50; ++round) {
        std::vector<bool> changed(kSize * kSize, false);
        DirtyRects dirty;
        const int edits = std::uniform_int_distribution<int>(1, 30)(random);
        for (int i = 0; i < edits; ++i) {
            const int w = std::uniform_int_distribution<int>(1, 6)(random);
            const int h = std::uniform_int_distribution<int>(1, 6)(random);
            // The upper limit is inclusive: a width of 6 allows x up to 58, which ends exactly at
            // 64 and keeps the index into the map in range.
            const RectInt rect{std::uniform_int_distribution<int>(0, kSize - w)(random),
                               std::uniform_int_distribution<int>(0, kSize - h)(random), w, h};
            for (int y = rect.y; y < rect.yMax(); ++y) {
                for (int x = rect.x; x < rect.xMax(); ++x) {
                    changed[static_cast<std::size_t>(x + y * kSize)] = true;
                }
            }
            dirty.Add(rect);
        }
        ASSERT_LE(dirty.rects().size(), DirtyRects::kMaxRects);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Only this direction is checked, as a merged box may hold unchanged texels.
                if (!changed[static_cast<std::size_t>(x + y * kSize)]) {
                    continue;
                }
                bool covered = false;
                for (const RectInt& rect : dirty.rects()) {
                    // xMax and yMax lie one past the last texel, hence the strict comparison.
                    covered |= x >= rect.x && x < rect.xMax() && y >= rect.y && y < rect.yMax();
                }
                ASSERT_TRUE(covered) << "round " << round << ": texel " << x << "," << y << " lost";
            }
        }
    }
}

TEST(DirtyRectsTest, BoundsHoldWhatIsKept) {
    DirtyRects dirty;
    EXPECT_TRUE(dirty.empty());
    EXPECT_TRUE(dirty.bounds().empty());
    dirty.Add({0, 0, 4, 4});
    dirty.Add({40, 40, 2, 3});
    // The far edges are 40 + 2 and 40 + 3, so the bounds span the gap between the two as well.
    EXPECT_EQ(dirty.bounds(), (RectInt{0, 0, 42, 43}));
    dirty.Clear();
    EXPECT_TRUE(dirty.empty());
}

} // namespace
} // namespace engine
