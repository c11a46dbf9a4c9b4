/*
 * Turns a list of points into a smooth path that can be sampled by distance travelled. The
 * constructor drops repeated neighbours and sums short chords into a table of running lengths. At
 * searches that table for a distance, converts the hit to a segment and a curve parameter, and
 * lets OnSegment evaluate the cubic there.
 */
#include "engine/flow/Spline.hpp"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kSamples = 64;

} // namespace

Spline::Spline(const std::vector<Vec3>& points) {
    for (const Vec3& p : points) {
        if (m_points.empty() || m_points.back() != p) {
            m_points.push_back(p);
        }
    }
    // Fewer than two points leave the table empty; At answers those cases before it would read the
    // table.
    if (m_points.size() < 2) {
        return;
    }
    const std::size_t segments = m_points.size() - 1;
    m_lengths.reserve(segments * kSamples + 1);
    m_lengths.push_back(0.0f);
    Vec3 previous = m_points.front();
    for (std::size_t s = 0; s < segments; ++s) {
        for (std::size_t i = 1; i <= kSamples; ++i) {
            const Vec3 p = OnSegment(s, static_cast<float>(i) / static_cast<float>(kSamples));
            m_lengths.push_back(m_lengths.back() + glm::distance(previous, p));
            previous = p;
        }
    }
}

Vec3 Spline::OnSegment(std::size_t segment, float u) const {
    const std::size_t last = m_points.size() - 1;
    // An end segment has no outer neighbour, so its own end point stands in. The cubic gives p1 at
    // u = 0 and p2 at u = 1, so segments join.
    const Vec3& p0 = m_points[segment == 0 ? 0 : segment - 1];
    const Vec3& p1 = m_points[segment];
    const Vec3& p2 = m_points[segment + 1];
    const Vec3& p3 = m_points[std::min(segment + 2, last)];
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vec3 Spline::At(float fraction) const {
    if (m_points.empty()) {
        return Vec3(0.0f);
    }
    // Written negated so that NaN also lands on the first point.
    if (m_points.size() == 1 || !(fraction > 0.0f)) {
        return m_points.front();
    }
    if (fraction >= 1.0f || length() <= 0.0f) {
        return m_points.back();
    }
    const float target = fraction * length();
    const auto upper = std::upper_bound(m_lengths.begin(), m_lengths.end(), target);
    // Rounding may put the target on the very end of the table.
    const auto index =
        std::min(static_cast<std::size_t>(upper - m_lengths.begin()) - 1, m_lengths.size() - 2);
    const float start = m_lengths[index];
    const float span = m_lengths[index + 1] - start;
    const float within = span > 0.0f ? (target - start) / span : 0.0f;
    // Index 70 with within 0.5 gives segment 1 and u = 6.5 / 64.
    const std::size_t segment = index / kSamples;
    const float u = (static_cast<float>(index % kSamples) + within) / static_cast<float>(kSamples);
    return OnSegment(segment, u);
}

} // namespace engine
