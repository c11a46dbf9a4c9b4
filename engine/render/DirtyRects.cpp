#include "engine/render/DirtyRects.hpp"

#include <limits>

namespace engine {
namespace {

long long Area(const RectInt& r) {
    return r.empty() ? 0 : static_cast<long long>(r.width) * r.height;
}

// The texels one rectangle holding both would add to sending them apart
// (negative when they overlap more than the union adds).
long long MergeCost(const RectInt& a, const RectInt& b) {
    return Area(RectInt::Union(a, b)) - Area(a) - Area(b);
}

} // namespace

void DirtyRects::Add(const RectInt& rect) {
    if (rect.empty()) {
        return;
    }
    RectInt adding = rect;
    // Merging may make the new rectangle worth merging with another: go on
    // until none is.
    for (std::size_t i = 0; i < m_count;) {
        if (MergeCost(m_rects[i], adding) <= 0) {
            adding = RectInt::Union(m_rects[i], adding);
            Remove(i);
            i = 0;
        } else {
            ++i;
        }
    }
    if (m_count == kMaxRects) {
        // Full: the rectangle that grows least takes the new one in.
        std::size_t best = 0;
        long long bestCost = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < m_count; ++i) {
            const long long cost = MergeCost(m_rects[i], adding);
            if (cost < bestCost) {
                best = i;
                bestCost = cost;
            }
        }
        adding = RectInt::Union(m_rects[best], adding);
        Remove(best);
        Add(adding);
        return;
    }
    m_rects[m_count++] = adding;
}

void DirtyRects::Add(const DirtyRects& other) {
    for (const RectInt& rect : other.rects()) {
        Add(rect);
    }
}

RectInt DirtyRects::bounds() const {
    RectInt all;
    for (const RectInt& rect : rects()) {
        all = RectInt::Union(all, rect);
    }
    return all;
}

void DirtyRects::Remove(std::size_t index) {
    m_rects[index] = m_rects[--m_count];
}

} // namespace engine
