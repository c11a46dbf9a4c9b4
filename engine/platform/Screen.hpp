#pragma once

#include "engine/platform/Application.hpp"

namespace engine {

// The size of the drawable area in pixels (high-DPI pixels in a window).
// The backend keeps it current; tests and the headless backend set it.
class Screen {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width();
    static int height();
    // Ignores sizes below one pixel (a minimised window reports zero).
    static void SetSize(int widthPx, int heightPx);
    // Pixels per point: drawable pixels per window unit (CSS pixel in a
    // browser), 1 where the two are the same. Ignores non-positive values.
    static float pixelsPerPoint();
    static void SetPixelsPerPoint(float pixels);
};

} // namespace engine
