#pragma once

#include "engine/render/RectInt.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace engine {

// What changed in a texture, as a few rectangles to send to the GPU. Edits
// that overlap or lie close become one rectangle, when it holds no more
// texels than the two apart; edits far apart stay apart. A brush stamp that
// wraps round the texture's edge (its square split into two or four blocks
// at opposite sides) therefore sends its blocks, not the band between them.
class DirtyRects {
  public:
    // More rectangles than this are merged, the pair that wastes least first.
    static constexpr std::size_t kMaxRects = 8;

    DirtyRects() = default;
    explicit DirtyRects(const RectInt& rect) { Add(rect); }

    void Add(const RectInt& rect);
    void Add(const DirtyRects& other);
    void Clear() { m_count = 0; }

    bool empty() const { return m_count == 0; }
    std::span<const RectInt> rects() const { return {m_rects.data(), m_count}; }
    // The smallest rectangle holding them all (empty when there are none).
    RectInt bounds() const;

    // The same rectangles in the same order.
    friend bool operator==(const DirtyRects& a, const DirtyRects& b) {
        // std::equal, not std::ranges::equal: the browser build's library has no ranges algorithms.
        return std::equal(a.rects().begin(), a.rects().end(), b.rects().begin(), b.rects().end());
    }

  private:
    void Remove(std::size_t index);

    std::array<RectInt, kMaxRects> m_rects{};
    std::size_t m_count = 0;
};

} // namespace engine
