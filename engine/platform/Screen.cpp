/*
 * Keeps one process-wide size and pixel scale behind static accessors, starting from the defaults.
 */
#include "engine/platform/Screen.hpp"

namespace engine {
namespace {

struct Size {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float pixelsPerPoint = 1.0f;
};

Size& State() {
    static Size size;
    return size;
}

} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
void Screen::SetSize(int widthPx, int heightPx) {
    // One bad side rejects both: 0 by 960 leaves the old width and height.
    if (widthPx < 1 || heightPx < 1) {
        return;
    }
    State().width = widthPx;
    State().height = heightPx;
}
float Screen::pixelsPerPoint() {
    return State().pixelsPerPoint;
}
void Screen::SetPixelsPerPoint(float pixels) {
    // NaN fails this comparison too, so it is ignored.
    if (pixels > 0.0f) {
        State().pixelsPerPoint = pixels;
    }
}

} // namespace engine
