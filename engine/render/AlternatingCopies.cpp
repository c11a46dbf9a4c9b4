/*
 * Flips between copies 0 and 1, joining the previous call's rectangles to the new ones before
 * remembering these.
 */
#include "engine/render/AlternatingCopies.hpp"

namespace engine {

AlternatingCopies::Write AlternatingCopies::Next(const DirtyRects& changed) {
    Write write;
    m_drawn = 1 - m_drawn;
    write.copy = m_drawn;
    write.rects = m_lastChange;
    write.rects.Add(changed);
    m_lastChange = changed;
    return write;
}

} // namespace engine
