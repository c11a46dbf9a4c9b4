/*
 * Checks three Math2D helpers against results worked out by hand: whether two segments cross,
 * where two lines meet, and the next index in a closed ring. Each crossing case is asked twice,
 * with end points counted and without.
 */
#include "game/gameplay/Math2D.hpp"

#include <gtest/gtest.h>

using engine::Vec2;
using Larkspire::Math2D;

namespace {

struct SegmentCase {
    const char* what;
    Vec2 p1, p2, q1, q2;
    // The two expectations differ only where an end point of one segment lies on the other: the
    // touch and the T junction.
    bool withEnds;
    bool withoutEnds;
};

class SegmentCrossing : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentCrossing, MatchesExpectation) {
    const SegmentCase& c = GetParam();
    EXPECT_EQ(Math2D::IsTwoLinesIntersecting(c.p1, c.p2, c.q1, c.q2, true), c.withEnds) << c.what;
    EXPECT_EQ(Math2D::IsTwoLinesIntersecting(c.p1, c.p2, c.q1, c.q2, false), c.withoutEnds) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentCrossing,
    ::testing::Values(
        SegmentCase{"cross in the middle", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true},
        SegmentCase{"touch at an end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, false},
        SegmentCase{"T junction on the inside", {0, 0}, {2, 0}, {1, 0}, {1, 3}, true, false},
        SegmentCase{"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, false},
        SegmentCase{"collinear overlap counts as parallel", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, false},
        SegmentCase{"lines cross beyond the segments", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, false}));

TEST(Math2D, IntersectionPointLiesOnBothSegments) {
    const Vec2 p = Math2D::GetLineLineIntersectionPoint({0, 0}, {4, 2}, {0, 2}, {4, 0});
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    // Asymmetric case: the point is found along the first segment.
    const Vec2 q = Math2D::GetLineLineIntersectionPoint({1, 0}, {1, 10}, {0, 3}, {4, 3});
    // The point is 0.3 along the first segment but 0.25 along the second, so mixing up the
    // fractions would give y = 2.5.
    EXPECT_FLOAT_EQ(q.x, 1.0f);
    EXPECT_FLOAT_EQ(q.y, 3.0f);
}

TEST(Math2D, NextIndexWrapsAround) {
    EXPECT_EQ(Math2D::GetNextIndex(0, 3), 1);
    EXPECT_EQ(Math2D::GetNextIndex(1, 3), 2);
    EXPECT_EQ(Math2D::GetNextIndex(2, 3), 0);
    // A ring of one element is its own next.
    EXPECT_EQ(Math2D::GetNextIndex(0, 1), 0);
}

} // namespace
