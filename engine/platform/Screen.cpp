/*
 * Holds one process-wide pixel size in a function-local static that starts at the defaults; a
 * rejected SetSize leaves both old sides in place.
 */
#include "engine/platform/Screen.hpp"

namespace engine {
namespace {

struct Size {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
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
    if (widthPx < 1 || heightPx < 1) {
        return;
    }
    State() = Size{widthPx, heightPx};
}

} // namespace engine
