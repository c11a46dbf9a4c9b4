#pragma once

#include "engine/core/Math.hpp"

namespace Larkspire {

// Segment helpers on the plane.
class Math2D {
  public:
    // Whether segment l1 crosses segment l2. Parallel segments never do;
    // touching at an end point counts only when shouldIncludeEndPoints.
    static bool IsTwoLinesIntersecting(engine::Vec2 l1_p1, engine::Vec2 l1_p2, engine::Vec2 l2_p1,
                                       engine::Vec2 l2_p2, bool shouldIncludeEndPoints);

    // The crossing point of the lines through both segments. Parallel lines
    // have none: test with IsTwoLinesIntersecting first.
    static engine::Vec2 GetLineLineIntersectionPoint(engine::Vec2 l1_p1, engine::Vec2 l1_p2,
                                                     engine::Vec2 l2_p1, engine::Vec2 l2_p2);

    // The index after `index` in a ring of `count` entries.
    static int GetNextIndex(int index, int count);
};

} // namespace Larkspire
