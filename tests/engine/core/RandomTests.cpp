#include "engine/core/Random.hpp"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace engine::testing {
namespace {

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    auto draw = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<std::uint64_t> values;
        for (int i = 0; i < 8; ++i) {
            values.push_back(Random::NextBits());
            values.push_back(static_cast<std::uint64_t>(Random::Range(0, 1000)));
        }
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

struct IntRange {
    int min;
    int max;
};

class IntegerRange : public ::testing::TestWithParam<IntRange> {};

TEST_P(IntegerRange, IsHalfOpenAndReachesEveryValue) {
    const IntRange r = GetParam();
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = Random::Range(r.min, r.max);
        ASSERT_GE(v, r.min);
        ASSERT_LT(v, r.max) << "never the max";
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(r.max - r.min));
}

INSTANTIATE_TEST_SUITE_P(Table, IntegerRange,
                         ::testing::Values(IntRange{0, 2}, IntRange{0, 3}, IntRange{1, 10}, IntRange{-5, 5},
                                           IntRange{9, 27}));

TEST(RandomTest, EmptyIntegerRangeGivesTheMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -3), -3);
}

TEST(RandomTest, WidestIntegerRangeStaysInside) {
    Random::Seed(3);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangesStayInsideBothEnds) {
    Random::Seed(11);
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(1.0f, 2.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 2.0f);
        const float reversed = Random::Range(2.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}

// Draws until the unit value comes out exactly `wanted`; returns how many
// draws after the seed that took (the last one included).
std::uint64_t DrawsUntil(std::uint64_t seed, float wanted) {
    Random::Seed(seed);
    for (std::uint64_t n = 1; n < 500'000'000ull; ++n) {
        if (Random::Value() == wanted) {
            return n;
        }
    }
    return 0;
}

TEST(RandomTest, BothEndsOfTheUnitRangeComeOut) {
    // One draw in 2^24 lands on each end; the seed fixes how far along.
    const std::uint64_t toOne = DrawsUntil(1, 1.0f);
    ASSERT_GT(toOne, 0u);
    EXPECT_GT(DrawsUntil(1, 0.0f), 0u);

    // On the draw that gives 1, a range gives exactly its max, never more,
    // even where min + (max - min) rounds past max in float.
    const float min = -6.03797007f;
    const float max = 5.56778431f;
    Random::Seed(1);
    for (std::uint64_t n = 1; n < toOne; ++n) {
        Random::Value();
    }
    EXPECT_EQ(Random::Range(min, max), max);
}

} // namespace
} // namespace engine::testing
