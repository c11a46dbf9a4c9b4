/*
 * Tests and locates crossings of two segments. Both queries share Solve, which leaves the division
 * by d to them, so that parallel input can be caught first.
 */
#include "game/gameplay/Math2D.hpp"

namespace Larkspire {
namespace {

struct Crossing {
    float d;
    float a; // position along segment 2, times d
    float b; // position along segment 1, times d
};

// For (0,0)-(4,0) and (1,-1)-(1,1), d = 8, a = 4 and b = 2: the crossing lies 0.5 along the second
// and 0.25 along the first, at (1,0).
Crossing Solve(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 q1, engine::Vec2 q2) {
    const float d = (p2.x - p1.x) * (q2.y - q1.y) - (p2.y - p1.y) * (q2.x - q1.x);
    const float a = (p2.x - p1.x) * (p1.y - q1.y) - (p2.y - p1.y) * (p1.x - q1.x);
    const float b = (p1.y - q1.y) * (q2.x - q1.x) - (p1.x - q1.x) * (q2.y - q1.y);
    return {d, a, b};
}

} // namespace

bool Math2D::IsTwoLinesIntersecting(engine::Vec2 l1_p1, engine::Vec2 l1_p2, engine::Vec2 l2_p1,
                                    engine::Vec2 l2_p2, bool shouldIncludeEndPoints) {
    const Crossing c = Solve(l1_p1, l1_p2, l2_p1, l2_p2);
    // Also zero for segments on one line or of no length, so overlapping segments return false.
    if (c.d == 0.0f) {
        return false;
    }
    const float a = c.a / c.d;
    const float b = c.b / c.d;
    if (shouldIncludeEndPoints) {
        return a >= 0.0f && a <= 1.0f && b >= 0.0f && b <= 1.0f;
    }
    return a > 0.0f && a < 1.0f && b > 0.0f && b < 1.0f;
}

engine::Vec2 Math2D::GetLineLineIntersectionPoint(engine::Vec2 l1_p1, engine::Vec2 l1_p2, engine::Vec2 l2_p1,
                                                  engine::Vec2 l2_p2) {
    const Crossing c = Solve(l1_p1, l1_p2, l2_p1, l2_p2);
    return l1_p1 + (l1_p2 - l1_p1) * (c.b / c.d);
}

int Math2D::GetNextIndex(int index, int count) {
    // With count 4, index 2 gives 3 and index 3 wraps to 0.
    return index + 1 > count - 1 ? 0 : index + 1;
}

} // namespace Larkspire
