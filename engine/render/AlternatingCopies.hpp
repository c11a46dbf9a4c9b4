#pragma once

#include "engine/render/DirtyRects.hpp"

namespace engine {

// Which of a texture's two GPU copies the next draw reads, and what must be
// written into it first. A texture changed every frame (a mask under the
// brush) is written into the copy the last frame did not draw: writing the
// copy a frame still in flight reads would make the CPU wait for that frame
// to finish. The copy written lacks the changes of the frame before as well
// as this frame's, so both frames' rectangles are sent, merged where that
// sends no more texels.
class AlternatingCopies {
  public:
    struct Write {
        int copy = 0;
        // What to send to that copy.
        DirtyRects rects;
    };

    // `changed` (since the last call) went into the CPU pixels: the copy to
    // bring up to date and draw from now on.
    Write Next(const DirtyRects& changed);
    // The copy draws read until the next change.
    int drawn() const { return m_drawn; }

  private:
    int m_drawn = 0;
    // Changed by the last call: the other copy has not seen it yet.
    DirtyRects m_lastChange;
};

} // namespace engine
