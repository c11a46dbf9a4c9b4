/*
 * Alternates the two copies at each change and works out what the newly drawn one lacks.
 */
#include "engine/render/AlternatingCopies.hpp"

namespace engine {
namespace {

long long Area(const RectInt& r) {
    return r.empty() ? 0 : static_cast<long long>(r.width) * r.height;
}

} // namespace

AlternatingCopies::Write AlternatingCopies::Next(const RectInt& changed) {
    Write write;
    m_drawn = 1 - m_drawn;
    write.copy = m_drawn;
    const RectInt both = RectInt::Union(m_lastChange, changed);
    // Two 10x10 squares side by side join into 200 texels, no more than 100 + 100, so they go as
    // one.
    if (Area(both) <= Area(m_lastChange) + Area(changed)) {
        write.rects[0] = both;
    } else {
        write.rects = {m_lastChange, changed};
    }
    m_lastChange = changed;
    return write;
}

} // namespace engine
