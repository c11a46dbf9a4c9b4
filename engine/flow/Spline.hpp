#pragma once

#include "engine/core/Math.hpp"

#include <vector>

namespace engine {

// A Catmull-Rom path through points, walked at an even speed. The first and
// last points serve doubled as the end handles, so the path starts at the
// first point and ends at the last; repeated neighbours count once, so
// callers may pass the handles doubled themselves (P, P, M, T, T).
class Spline {
  public:
    explicit Spline(const std::vector<Vec3>& points);

    bool empty() const { return m_points.empty(); }
    float length() const { return m_lengths.empty() ? 0.0f : m_lengths.back(); }
    // The point at this share of the length (clamped to 0..1); exactly the
    // first point at 0 and the last at 1.
    Vec3 At(float fraction) const;

  private:
    Vec3 OnSegment(std::size_t segment, float u) const;

    std::vector<Vec3> m_points; // distinct neighbours, without the handles
    // Arc length at each sample: kSamples per segment, from 0.
    std::vector<float> m_lengths;
};

} // namespace engine
