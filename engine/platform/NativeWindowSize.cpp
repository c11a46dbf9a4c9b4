/*
 * Asks the X server for a window's real size through the handles SDL exposes, calling Xlib by a
 * function pointer looked up at run time. Builds without SDL's X11 driver always answer nothing.
 */
#include "engine/platform/NativeWindowSize.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using GetWindowAttributes = int (*)(Display*, ::Window, XWindowAttributes*);

// Xlib as SDL's own X backend loaded it: the game does not link it.
GetWindowAttributes LoadGetWindowAttributes() {
    // The library is never unloaded here, so the pointer stays usable.
    void* xlib = SDL_LoadObject("libX11.so.6");
    return xlib != nullptr
               ? reinterpret_cast<GetWindowAttributes>(SDL_LoadFunction(xlib, "XGetWindowAttributes"))
               : nullptr;
}

} // namespace

std::optional<PixelSize> NativeWindowSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    // Looked up once; a failed lookup is remembered as well.
    static const GetWindowAttributes getAttributes = LoadGetWindowAttributes();
    XWindowAttributes attributes{};
    if (getAttributes == nullptr ||
        getAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0 ||
        attributes.width <= 0 || attributes.height <= 0) {
        return std::nullopt;
    }
    return PixelSize{attributes.width, attributes.height};
}

#else

std::optional<PixelSize> NativeWindowSize(SDL_Window*) {
    return std::nullopt;
}

#endif

} // namespace engine
